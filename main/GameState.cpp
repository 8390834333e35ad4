// What a newcomer reads at a glance: whose turn it is, the seconds left on
// the clock, why a move was refused (until the next move), the general in
// check, and the result over the board until a new game or a click.
#include <QLabel>
#include <QPalette>
#include <QProgressBar>

#include "main/BoardMarks.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "match/GameLimits.h"
#include "match/Remarks.h"
#include "rules/Check.h"
#include "rules/Palace.h"

namespace tolvan {
namespace {

const QColor kClockColour(0x30, 0x70, 0xC0);
const QColor kClockWarningColour(0xD0, 0x18, 0x18);

}  // namespace

void TMainForm::ShowTurn() {
    if (!gameOnBoard_) {
        TurnLabel->clear();
        return;
    }
    TurnLabel->setText(MyTurn() ? QStringLiteral("輪到你走") : QStringLiteral("等對方走"));
}

// The bar shows its seconds, red in the last ten; an unlimited game says so.
void TMainForm::ShowClockText() {
    const bool unlimited = gameOnBoard_ && CurrentMatch().MoveTimeLimit() == 0;
    const int seconds = ProgressBar1->value();
    ProgressBar1->setFormat(unlimited ? QStringLiteral("不限時") : QStringLiteral("%v 秒"));
    ProgressBar1->setTextVisible(unlimited || (gameOnBoard_ && seconds > 0));
    QPalette palette = ProgressBar1->palette();
    const bool warning = !unlimited && seconds > 0 && seconds <= kClockWarningSeconds;
    palette.setColor(QPalette::Highlight, warning ? kClockWarningColour : kClockColour);
    ProgressBar1->setPalette(palette);
}

// Either general attacked after a move is ringed on the board.
void TMainForm::ShowCheck() {
    const Position& position = Game();
    std::optional<Square> general;
    if (IsGeneralAttacked(position, AttackMode::Losing))
        general = FindGeneral(position.board, Palace::Bottom);
    else if (IsGeneralAttacked(position, AttackMode::Winning))
        general = FindGeneral(position.board, Palace::Top);
    Marks->SetCheck(general);
}

// A refused move's reason stays until the next move, not for ten moves.
void TMainForm::ClearRefusal() {
    if (ComputerChatLabel->text().startsWith(
            QString::fromUtf8(remark::kWrongMove.data(), remark::kWrongMove.size())))
        ComputerChatLabel->clear();
}

void TMainForm::ShowResultBanner(const QString& text) {
    ResultBanner->setText(text);
    ResultBanner->adjustSize();
    const QSize size = ResultBanner->size().expandedTo(QSize(200, 0)) + QSize(40, 24);
    ResultBanner->resize(size);
    ResultBanner->move((Panel1->width() - size.width()) / 2,
                       (Panel1->height() - size.height()) / 2);
    ResultBanner->show();
    ResultBanner->raise();
}

}  // namespace tolvan
