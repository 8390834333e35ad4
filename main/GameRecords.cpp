// The game as the window shows it beside the board: the move list shown or
// hidden, move hints, and the marks of the last move; the review itself
// (stepping, records opened, saved and copied) is GameReview's.
#include <QAction>
#include <QSignalBlocker>
#include <QTimer>

#include "main/AnalysisPanel.h"
#include "main/BoardMarks.h"
#include "main/MainForm.h"
#include "main/MoveListPanel.h"
#include "main/board/BoardView.h"
#include "main/computer/ComputerControls.h"
#include "main/review/GameReview.h"
#include "match/MatchEvents.h"
#include "shell/Settings.h"
#include "shell/Translated.h"

namespace tolvan {

void TMainForm::WireRecords() {
    connect(MoveList1, &QAction::toggled, this, [this](bool on) {
        ShowMoveList(on);
        Settings().SetMoveList(on);
    });
    connect(Hints1, &QAction::toggled, this, [this](bool on) {
        if (!on) board_->Marks->SetHints({});
        Settings().SetMoveHints(on);
    });
    connect(OpenRecord1, &QAction::triggered, review_, &GameReview::OpenRecord1Click);
    connect(SaveRecord1, &QAction::triggered, review_, &GameReview::SaveRecord1Click);
    connect(CopyRecord1, &QAction::triggered, review_, &GameReview::CopyRecord1Click);
    connect(review_, &GameReview::statusReported, this,
            [this](const QString& text) { ReportStatus(text); });
    connect(review_, &GameReview::recordNamed, this, [this](const QString& name) {
        titleRecord_ = name;
        ShowTitle();
    });
    connect(review_, &GameReview::plyShown, computer_, &ComputerControls::FollowShownPosition);
}

void TMainForm::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (firstPaintDone_) return;
    firstPaintDone_ = true;
    QTimer::singleShot(0, this, [this] { ShowMoveList(MoveList1->isChecked()); });
}

void TMainForm::ReadRecordSettings() {
    // Restoring the choices is not making them: nothing is written back.
    const QSignalBlocker listQuiet(MoveList1), hintsQuiet(Hints1);
    const Settings settings;
    MoveList1->setChecked(settings.MoveList());
    Hints1->setChecked(settings.MoveHints());
    ShowMoveList(MoveList1->isChecked());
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

void TMainForm::MovePlayed(const PlayedMove& move) {
    board_->Marks->SetLastMove(move.move);
    board_->ShowCheck();
    ClearRefusal();
    review_->MovePlayed();
}

void TMainForm::GameEnded(const MatchEnd& end) {
    ReportStatus(Translated(EndSummary(end)));
    board_->ShowResultBanner(Translated(EndSummary(end)));
    review_->GameEnded();
}

}  // namespace tolvan
