// The game as the player follows it: the move list, the marks of the last
// move, move hints, and records opened, stepped through, saved and copied
// (the files themselves are the table's).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include "logs/SavePath.h"
#include "main/AnalysisPanel.h"
#include "main/BoardMarks.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/MoveListPanel.h"
#include "main/board/BoardView.h"
#include "main/computer/ComputerControls.h"
#include "record/RecordWriter.h"
#include "record/Replay.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "table/GameFile.h"
#include "table/RecordName.h"

namespace tolvan {
namespace {

// The result, and how the game ended where the record says so in words of
// ours (a Termination tag such as 紅勝：將死); a plain "normal" adds nothing.
QString RecordResultText(const GameRecord& record) {
    const GameResult r = record.result;
    if (r == GameResult::Unknown) return {};
    const QString result = r == GameResult::Draw      ? QStringLiteral("和局")
                           : r == GameResult::RedWins ? QStringLiteral("紅勝")
                                                      : QStringLiteral("綠勝");
    const QString ending =
        QString::fromStdString(TagValue(record, "Termination").value_or(std::string()))
            .simplified()
            .left(20);
    bool ours = false;
    for (const QChar c : ending) ours = ours || c.unicode() >= 0x3000;
    if (!ours || ending == result) return result;
    return ending.startsWith(result) ? ending : result + QStringLiteral("：") + ending;
}

const QString kRecordFilter = QStringLiteral("棋譜 (*.pgn);;所有檔案 (*)");

}  // namespace

void TMainForm::WireRecords() {
    connect(MoveList1, &QAction::toggled, this, [this](bool on) {
        ShowMoveList(on);
        Settings().SetMoveList(on);
    });
    connect(Hints1, &QAction::toggled, this, [this](bool on) {
        if (!on) board_->Marks->SetHints({});
        Settings().SetMoveHints(on);
    });
    connect(OpenRecord1, &QAction::triggered, this, &TMainForm::OpenRecord1Click);
    connect(SaveRecord1, &QAction::triggered, this, &TMainForm::SaveRecord1Click);
    connect(CopyRecord1, &QAction::triggered, this, &TMainForm::CopyRecord1Click);
    connect(MoveList, &MoveListPanel::plyChosen, this, &TMainForm::ShowPly);
    // Each step from the list's button, from the window's key and, from
    // anywhere in the window, from Alt with that key.
    const struct {
        void (MoveListPanel::*button)();
        Qt::Key key;
        std::function<void()> step;
    } steps[] = {
        {&MoveListPanel::first, Qt::Key_Home, [this] { ShowPly(0); }},
        {&MoveListPanel::back, Qt::Key_Left, [this] { ShowPly(shownPly_ - 1); }},
        {&MoveListPanel::forward, Qt::Key_Right, [this] { ShowPly(shownPly_ + 1); }},
        {&MoveListPanel::last, Qt::Key_End, [this] { ShowPly(LastPly()); }},
    };
    for (const auto& s : steps) {
        connect(MoveList, s.button, this, s.step);
        connect(new QShortcut(s.key, this), &QShortcut::activated, this, s.step);
        connect(new QShortcut(QKeySequence(Qt::ALT | s.key), this), &QShortcut::activated, this,
                s.step);
    }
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
    MoveList->setVisible(on && firstPaintDone_);
    // The list lies to the right of the classic window's area.
    int width = MoveList->x() + (on ? MoveList->width() : 0);
    if (AnalysisPanel* analysis = computer_->Analysis; !analysis->isHidden()) {
        analysis->move(width, 0);
        width += analysis->width();
    }
    centralWidget()->setFixedWidth(width);
    adjustSize();
}

const GameRecord& TMainForm::ShownRecord() const {
    return reviewRecord_ ? *reviewRecord_ : CurrentMatch().Record().Record();
}

int TMainForm::LastPly() const {
    return static_cast<int>(ShownRecord().moves.size());
}

void TMainForm::RefreshMoveList() {
    if (reviewRecord_) {
        MoveList->ShowRecord(*reviewRecord_, {}, RecordResultText(*reviewRecord_));
    } else {
        const Match& match = CurrentMatch();
        const bool ended = !match.GameRunning() && match.Result() != MatchResult::None;
        MoveList->ShowRecord(match.Record().Record(), match.Repeated(),
                             ended ? QString::fromStdString(EndSummary(match.End())) : QString());
    }
    MoveList->SetStepping(!CurrentMatch().GameRunning() && LastPly() > 0);
}

// A new game on the board: no marks, no review.
void TMainForm::BeginShownGame() {
    reviewRecord_.reset();
    reviewPositions_.clear();
    shownPly_ = 0;
    boardTurned_ = false;
    titleRecord_.clear();
    ShowTitle();
    board_->Marks->SetLastMove(std::nullopt);
    board_->Marks->SetHints({});
    RefreshMoveList();
}

void TMainForm::MovePlayed(const PlayedMove& move) {
    board_->Marks->SetLastMove(move.move);
    board_->ShowCheck();
    ClearRefusal();
    shownPly_ = LastPly();
    RefreshMoveList();
}

void TMainForm::GameEnded(const MatchEnd& end) {
    ReportStatus(QString::fromStdString(EndSummary(end)));
    board_->ShowResultBanner(QString::fromStdString(EndSummary(end)));
    // The result line now; a move that ended the game follows through MovePlayed.
    RefreshMoveList();
}

// Steps a finished game or an opened record; a running game is not disturbed.
void TMainForm::ShowPly(int ply) {
    if (CurrentMatch().GameRunning()) return;
    const GameRecord& record = ShownRecord();
    const int last = static_cast<int>(record.moves.size());
    if (last == 0) return;
    ply = std::clamp(ply, 0, last);
    board_->ResultBanner->hide();           // stepping is looking at the board, not at the result
    board_->Marks->SetCheck(std::nullopt);  // the ring belongs to the game's last position
    const std::vector<GamePosition>& positions =
        reviewRecord_ ? reviewPositions_ : CurrentMatch().Record().Positions();
    const char seat = ReviewSeat();
    board_->LayOutPosition(SeatView(positions[static_cast<std::size_t>(ply)], seat));
    if (ply > 0)
        board_->Marks->SetLastMove(
            SeatMove(record.moves[static_cast<std::size_t>(ply - 1)].move, seat));
    else
        board_->Marks->SetLastMove(std::nullopt);
    shownPly_ = ply;
    MoveList->MarkPly(ply);
    computer_->FollowShownPosition();
}

void TMainForm::OpenRecord1Click() {
    if (CurrentMatch().GameRunning()) {
        ShowMessage(this, QStringLiteral("對局進行中，不能開啟棋譜"));
        return;
    }
    QFileDialog dialog(this, QStringLiteral("開啟棋譜"), GamesFolder(), kRecordFilter);
    dialog.setObjectName(QStringLiteral("OpenRecordDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenRecordFile(dialog.selectedFiles().first());
}

bool TMainForm::OpenRecordFile(const QString& path) {
    QString why;
    std::optional<GameRecord> record = ReadRecordFile(path, &why);
    if (!record) {
        // Whatever was shown before stays as it was.
        ShowError(this,
                  QStringLiteral("無法開啟棋譜 %1\n%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    ShowReviewRecord(std::move(*record));
    titleRecord_ = QFileInfo(path).fileName();
    ShowTitle();
    return true;
}

void TMainForm::ShowReviewRecord(GameRecord record) {
    board_->ResultBanner->hide();
    reviewRecord_ = std::move(record);
    reviewPositions_ = ReplayPositions(*reviewRecord_);
    RefreshMoveList();
    ShowPly(LastPly());
    if (LastPly() == 0) board_->LayOutPosition(SeatView(reviewRecord_->start, ReviewSeat()));
}

void TMainForm::SaveRecord1Click() {
    QFileDialog dialog(this, QStringLiteral("另存棋譜"), GamesFolder(),
                       QStringLiteral("ICCS 棋譜 (*.pgn);;WXF 棋譜 (*.pgn);;中文棋譜 (*.pgn);;"
                                      "XBoard 等程式可讀的 PGN (*.pgn)"));
    dialog.setObjectName(QStringLiteral("SaveRecordDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("儲存"));
    dialog.setDefaultSuffix(QStringLiteral("pgn"));
    dialog.selectFile(SuggestedRecordName(RecordToSave(), QDate::currentDate()));
    const QString path = ChooseSavePath(dialog, this);
    if (path.isEmpty()) return;
    const QStringList filters = dialog.nameFilters();
    const int choice = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    const RecordFormat format = choice == 1   ? RecordFormat::Wxf
                                : choice == 2 ? RecordFormat::Chinese
                                : choice == 3 ? RecordFormat::XboardPgn
                                              : RecordFormat::Iccs;
    SaveRecordFile(WithDefaultSuffix(path, QStringLiteral("pgn")), format);
}

GameRecord TMainForm::RecordToSave() const {
    return reviewRecord_ ? *reviewRecord_ : table_->File().Record();
}

bool TMainForm::SaveRecordFile(const QString& path, RecordFormat format) {
    QString error;
    if (WriteRecordFile(path, RecordToSave(), format, &error)) {
        ReportStatus(QStringLiteral("棋譜已儲存：%1").arg(QFileInfo(path).fileName()));
        return true;
    }
    ShowError(this,
              QStringLiteral("無法保存棋譜 %1\n%2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

void TMainForm::CopyRecord1Click() {
    QApplication::clipboard()->setText(
        QString::fromStdString(RecordText(RecordToSave(), RecordFormat::Chinese)));
}

}  // namespace tolvan
