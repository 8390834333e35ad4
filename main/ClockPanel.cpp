/*
 * Shows whose turn it is through three lamp images stacked at one spot, one of them shown at a
 * time. Shows the move clock through a bar whose range and value the caller sets. gameOnBoard_ is
 * set by ShowGameStarted and cleared by ShowGameOver. It decides whether the turn label says
 * anything and whether the bar shows text; the turn text itself comes from the table's current
 * match.
 */
#include "main/ClockPanel.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QTimer>

#include "main/Controls.h"
#include "main/ImageControl.h"
#include "match/GameLimits.h"
#include "rules/Board.h"
#include "table/Table.h"

namespace tolvan {
namespace {

const QColor kClockColour(0x30, 0x70, 0xC0);
const QColor kClockWarningColour(0xD0, 0x18, 0x18);

}  // namespace

ClockPanel::ClockPanel(Table& table, QWidget* client) : QObject(client), table_(table) {
    setObjectName(QStringLiteral("Clock"));
    RedBulbImage = MakeImage(client, QStringLiteral("RedBulbImage"),
                             QStringLiteral(":/bulb_red.png"), {396, 100, 16, 16});
    GreenBulbImage = MakeImage(client, QStringLiteral("GreenBulbImage"),
                               QStringLiteral(":/bulb_green.png"), {396, 100, 16, 16});
    GrayBulbImage = MakeImage(client, QStringLiteral("GrayBulbImage"),
                              QStringLiteral(":/bulb_gray.png"), {396, 100, 16, 16});
    // Only the grey lamp shows until a game starts.
    RedBulbImage->hide();
    GreenBulbImage->hide();
    TurnLabel = MakeLabel(client, QStringLiteral("TurnLabel"), {416, 100, 76, 17});
    TurnLabel->setWordWrap(false);
    TurnLabel->setStyleSheet(QStringLiteral("color: #202020; font-weight: bold;"));

    Image11 = MakeImage(client, QStringLiteral("Image11"), QStringLiteral(":/clock.png"),
                        {378, 418, 16, 16});
    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(400, 417, 175, 19);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAlignment(Qt::AlignCenter);
}

void ClockPanel::ShowGameStarted(char toMove) {
    GrayBulbImage->hide();
    // Any side other than kGreenSide lights the red lamp.
    GreenBulbImage->setVisible(toMove == kGreenSide);
    RedBulbImage->setVisible(toMove != kGreenSide);
    gameOnBoard_ = true;
    ShowTurn();
    ShowClockText();
}

void ClockPanel::FlipTurnBulbs() {
    GrayBulbImage->hide();
    // isHidden is read before setVisible changes anything, so each lamp flips. This relies on
    // exactly one of green and red showing, as ShowGameStarted leaves them.
    GreenBulbImage->setVisible(GreenBulbImage->isHidden());
    RedBulbImage->setVisible(RedBulbImage->isHidden());
    ShowTurn();
}

void ClockPanel::ShowGameOver() {
    GrayBulbImage->show();
    GreenBulbImage->hide();
    RedBulbImage->hide();
    table_.Clock()->stop();
    ProgressBar1->setValue(0);
    gameOnBoard_ = false;
    ShowTurn();
    ShowClockText();
}

void ClockPanel::SetClockRange(int maximum) {
    ProgressBar1->setRange(0, maximum);
    ShowClockText();
}

void ClockPanel::SetClockValue(int seconds) {
    ProgressBar1->setValue(seconds);
    ShowClockText();
}

void ClockPanel::ShowTurn() {
    if (!gameOnBoard_) {
        TurnLabel->clear();
        return;
    }
    TurnLabel->setText(table_.CurrentMatch().MyTurn() ? tr("輪到你走") : tr("等對方走"));
}

// The bar shows its seconds, red in the last ten; an unlimited game says so.
void ClockPanel::ShowClockText() {
    const bool unlimited = gameOnBoard_ && table_.CurrentMatch().MoveTimeLimit() == 0;
    const int seconds = ProgressBar1->value();
    // QProgressBar replaces %v with the bar's value, so 42 seconds reads "42 秒".
    ProgressBar1->setFormat(unlimited ? tr("不限時") : tr("%v 秒"));
    // When the game is over, or when the bar is at 0, the bar shows no text.
    ProgressBar1->setTextVisible(unlimited || (gameOnBoard_ && seconds > 0));
    QPalette palette = ProgressBar1->palette();
    // At 0 seconds the bar keeps its normal blue, even though the time is up.
    const bool warning = !unlimited && seconds > 0 && seconds <= kClockWarningSeconds;
    palette.setColor(QPalette::Highlight, warning ? kClockWarningColour : kClockColour);
    ProgressBar1->setPalette(palette);
}

}  // namespace tolvan
