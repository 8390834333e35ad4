// Builds the window's parts at their places and sizes and wires them together.
#include <QAction>
#include <QMenuBar>
#include <QTimer>

#include "main/AnalysisPanel.h"
#include "main/ChatPanel.h"
#include "main/ClockPanel.h"
#include "main/ConnectionPanel.h"
#include "main/Controls.h"
#include "main/GameButtons.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/MainMenu.h"
#include "main/MoveListPanel.h"
#include "main/StartupSwitches.h"
#include "main/WindowSizeMenu.h"
#include "main/WindowTitle.h"
#include "main/board/BoardView.h"
#include "main/computer/ComputerControls.h"
#include "main/review/GameReview.h"

namespace tolvan {
namespace {

constexpr int kClientWidth = 580;
constexpr int kClientHeight = 469;

}  // namespace

void TMainForm::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    board_ = new BoardView(*table_, client, [this] { return menu_->Hints1->isChecked(); });

    BuildRightColumn(client);
    review_ = new GameReview(*table_, client, *board_);
    review_->MoveList->setGeometry(kClientWidth, 0, 200, kClientHeight);
    connection_ = new ConnectionPanel(*table_, client, *this);
    sizes_ = new WindowSizeMenu(*table_, this, options_.arguments);
    menu_ = new MainMenu(*table_, this, *board_, *chat_, *review_, *connection_, *sizes_);
    // The analysis follows the record opened, or else the last game.
    computer_ = new ComputerControls(*table_, *board_, *connection_, menuBar(), client,
                                     review_->MoveList->x() + review_->MoveList->width(), *review_);
    switches_ =
        new StartupSwitches(options_.arguments, options_.joinPauseMs, *connection_, *review_, this);
}

void TMainForm::BuildRightColumn(QWidget* client) {
    Image12 = MakeImage(client, QStringLiteral("Image12"), QStringLiteral(":/landscape.ppm"),
                        QRect(376, 0, 198, 412));
    buttons_ = new GameButtons(*table_, client);

    clock_ = new ClockPanel(*table_, client);

    ComputerChatLabel = new ClickableLabel(client);
    ComputerChatLabel->setObjectName(QStringLiteral("ComputerChatLabel"));
    ComputerChatLabel->setTextFormat(Qt::PlainText);
    ComputerChatLabel->setWordWrap(true);
    ComputerChatLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ComputerChatLabel->setGeometry(496, 4, 73, 41);
    ComputerChatLabel->setCursor(Qt::PointingHandCursor);
    ComputerChatLabel->setStyleSheet(QStringLiteral("color: #0000ff;"));
    ComputerChatLabel->setToolTip(tr("按一下可看事件記錄"));

    chat_ = new ChatPanel(*table_, client, [this] { return Stamp(); });
}

// What one part reports and the window shows, or another part follows.
void TMainForm::WireParts() {
    const auto status = qOverload<const QString&>(&TMainForm::ReportStatus);
    connect(board_, &BoardView::moveChosen, table_, &Table::PlayMove);
    connect(board_, &BoardView::pickedOutOfTurn, table_, &Table::TryOutOfTurn);
    connect(buttons_, &GameButtons::statusReported, this, status);
    connect(buttons_, &GameButtons::computerGameWanted, computer_,
            &ComputerControls::ComputerGame1Click);
    connect(ComputerChatLabel, &ClickableLabel::clicked, this, &TMainForm::ComputerChatLabelClick);
    connect(menu_->EventLog1, &QAction::triggered, this, &TMainForm::ComputerChatLabelClick);
    connect(menu_->MoveList1, &QAction::toggled, this, &TMainForm::ShowMoveList);
    connect(menu_->Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);
    connect(menu_, &MainMenu::soundsSwitched, this, [this](bool on) {
        if (on && table_->Linked()) PrepareCues();
    });
    connect(sizes_, &WindowSizeMenu::statusReported, this, status);
    connect(review_, &GameReview::statusReported, this, status);
    connect(review_, &GameReview::recordNamed, title_, &WindowTitle::SetRecord);
    connect(review_, &GameReview::plyShown, computer_, &ComputerControls::FollowShownPosition);
    connect(computer_, &ComputerControls::statusReported, this, status);
    connect(computer_, &ComputerControls::seated, this, [this](bool seated) {
        if (seated)
            title_->SetOpponent(tr("電腦"));
        else if (!table_->Linked())
            title_->SetOpponent({});
    });
    connect(computer_, &ComputerControls::panelToggled, this,
            [this] { ShowMoveList(menu_->MoveList1->isChecked()); });
    connect(chat_, &ChatPanel::appended, this, &TMainForm::ChatLogAppended);
    connect(chat_, &ChatPanel::received, this, [this] { PlayCue("message"); });
    connect(switches_, &StartupSwitches::finished, this, &TMainForm::startupFinished);
}

void TMainForm::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (firstPaintDone_) return;
    firstPaintDone_ = true;
    QTimer::singleShot(0, this, [this] { ShowMoveList(menu_->MoveList1->isChecked()); });
}

// Until the window's first picture is on screen the list only keeps its place:
// the board comes first, the list (empty at start) a moment later.
void TMainForm::ShowMoveList(bool on) {
    MoveListPanel* list = review_->MoveList;
    list->setVisible(on && firstPaintDone_);
    // The list lies to the right of the classic window's area.
    int width = list->x() + (on ? list->width() : 0);
    if (AnalysisPanel* analysis = computer_->Analysis; !analysis->isHidden()) {
        analysis->move(width, 0);
        width += analysis->width();
    }
    centralWidget()->setFixedWidth(width);
    adjustSize();
}

}  // namespace tolvan
