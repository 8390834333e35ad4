// The keys every desktop program has: Ctrl+N a new game, Ctrl+O and Ctrl+S
// records, Ctrl+C and Ctrl+V a record as text, Ctrl+Q to quit, F1 the help
// page, F2 the board turned (the stepping keys are the move list's, in
// GameRecords.cpp).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "main/ClipboardText.h"
#include "main/MainForm.h"
#include "main/MoveListPanel.h"
#include "main/board/BoardView.h"
#include "record/RecordReader.h"
#include "shell/HelpPage.h"
#include "shell/Modal.h"

namespace tolvan {

void TMainForm::WireKeys() {
    OpenRecord1->setShortcut(QKeySequence::Open);
    SaveRecord1->setShortcut(QKeySequence::Save);
    CopyRecord1->setShortcut(QKeySequence::Copy);
    Exit1->setShortcut(QKeySequence::Quit);

    // 編輯 → 貼上棋譜 after 複製棋譜.
    PasteRecord1 = new QAction(QStringLiteral("貼上棋譜(&P)"), this);
    PasteRecord1->setObjectName(QStringLiteral("PasteRecord1"));
    PasteRecord1->setShortcut(QKeySequence::Paste);
    if (auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("Edit1")))
        edit->addAction(PasteRecord1);
    connect(PasteRecord1, &QAction::triggered, this, &TMainForm::PasteRecord1Click);

    // 說明 → 說明主題 (F1) first; the old item keeps its name below it.
    HelpTopics1 = new QAction(QStringLiteral("說明主題(&H)"), this);
    HelpTopics1->setObjectName(QStringLiteral("HelpTopics1"));
    HelpTopics1->setShortcut(QKeySequence::HelpContents);
    if (auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("Help1"))) {
        const QList<QAction*> items = help->actions();
        help->insertAction(items.isEmpty() ? nullptr : items.first(), HelpTopics1);
    }
    connect(HelpTopics1, &QAction::triggered, this, [this] { OpenHelpPage(this); });

    auto* newGame = new QShortcut(QKeySequence::New, this);
    connect(newGame, &QShortcut::activated, this, [this] {
        if (NewGameButton->isEnabled()) NewGameButton->click();
    });

    auto* turn = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(turn, &QShortcut::activated, this, &TMainForm::TurnBoard);
}

// Between games the board may be seen from the other side; a game keeps the
// player's own side at the bottom.
void TMainForm::TurnBoard() {
    if (CurrentMatch().GameRunning()) {
        ReportStatus(QStringLiteral("對局中不能翻轉棋盤"));
        return;
    }
    boardTurned_ = !boardTurned_;
    if (LastPly() > 0) {
        ShowPly(shownPly_);
        return;
    }
    board_->LayOutPosition(SeatView(ShownRecord().start, ReviewSeat()));
}

char TMainForm::ReviewSeat() const {
    const char seat = reviewRecord_ ? kRedSide : Game().mySide;
    return boardTurned_ ? OtherSide(seat) : seat;
}

// A record on the clipboard opens as a file does, to step through.
void TMainForm::PasteRecord1Click() {
    if (CurrentMatch().GameRunning()) {
        ShowMessage(this, QStringLiteral("對局進行中，不能開啟棋譜"));
        return;
    }
    const std::optional<QByteArray> bytes =
        ClipboardTextUpTo(static_cast<qsizetype>(kMaxRecordBytes));
    if (!bytes) {
        ShowError(this, QStringLiteral("剪貼簿的內容太大（超過 %1 KB），不是棋譜。")
                            .arg(kMaxRecordBytes / 1024));
        return;
    }
    RecordError error;
    std::optional<GameRecord> record =
        ReadRecord(std::string_view(bytes->constData(), std::size_t(bytes->size())), &error);
    if (!record) {
        ShowError(
            this,
            QStringLiteral("剪貼簿上不是可讀的棋譜\n%1").arg(QString::fromStdString(error.reason)));
        return;
    }
    ShowReviewRecord(std::move(*record));
    titleRecord_ = QStringLiteral("剪貼簿的棋譜");
    ShowTitle();
}

}  // namespace tolvan
