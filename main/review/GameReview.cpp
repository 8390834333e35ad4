// Stepping through a game or a record, and records opened, saved and copied.
#include "main/review/GameReview.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QShortcut>
#include <algorithm>
#include <functional>
#include <string_view>

#include "logs/SavePath.h"
#include "main/BoardMarks.h"
#include "main/ClipboardText.h"
#include "main/ImageControl.h"
#include "main/MoveListPanel.h"
#include "main/board/BoardView.h"
#include "match/MatchEvents.h"
#include "record/RecordReader.h"
#include "record/RecordVerdict.h"
#include "record/RecordWriter.h"
#include "record/Replay.h"
#include "shell/Modal.h"
#include "shell/Translated.h"
#include "table/GameFile.h"
#include "table/RecordName.h"
#include "table/Table.h"

namespace tolvan {
namespace {

// The result, and how the game ended where the record says so in words of
// ours (a Termination tag such as 紅勝：將死); a plain "normal" adds nothing.
QString RecordResultText(const GameRecord& record) {
    const GameResult r = record.result;
    if (r == GameResult::Unknown) return {};
    // Untranslated: these words are matched against the record's own
    // Termination tag, which is written in them.
    const QString result = r == GameResult::Draw ? QStringLiteral("和局")  // untranslated: as above
                           : r == GameResult::RedWins
                               ? QStringLiteral("紅勝")   // untranslated: as above
                               : QStringLiteral("綠勝");  // untranslated: as above
    const QString ending =
        QString::fromStdString(TagValue(record, "Termination").value_or(std::string()))
            .simplified()
            .left(20);
    bool ours = false;
    for (const QChar c : ending) ours = ours || c.unicode() >= 0x3000;
    if (!ours || ending == result) return result;
    // untranslated: joins the tag's words, which are not translated either
    return ending.startsWith(result) ? ending : result + QStringLiteral("：") + ending;
}

// The repetition rule's verdict on a record's moves, as a game ended by it
// is summed up; empty when none falls.
QString VerdictText(const GameRecord& record) {
    const RepetitionVerdict verdict = JudgeRecord(record);
    if (verdict.outcome == RepetitionOutcome::None) return {};
    MatchEnd end;
    end.reason = EndReason::Repetition;
    end.repetition = verdict.reason;
    end.winner = verdict.outcome == RepetitionOutcome::RedLoses     ? kGreenSide
                 : verdict.outcome == RepetitionOutcome::GreenLoses ? kRedSide
                                                                    : 0;
    return Translated(EndSummary(end));
}

const char* const kRecordFilter =
    QT_TRANSLATE_NOOP("tolvan::GameReview", "棋譜 (*.pgn);;所有檔案 (*)");
const char* const kNoRecordInGame =
    QT_TRANSLATE_NOOP("tolvan::GameReview", "對局進行中，不能開啟棋譜");

}  // namespace

GameReview::GameReview(Table& table, QWidget* client, BoardView& board)
    : QObject(client), table_(table), board_(board), window_(client->window()) {
    setObjectName(QStringLiteral("Review"));
    MoveList = new MoveListPanel(client);
    WireSteps();
}

void GameReview::WireSteps() {
    connect(MoveList, &MoveListPanel::plyChosen, this, &GameReview::ShowPly);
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
        connect(new QShortcut(s.key, window_), &QShortcut::activated, this, s.step);
        connect(new QShortcut(QKeySequence(Qt::ALT | s.key), window_), &QShortcut::activated, this,
                s.step);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F2), window_), &QShortcut::activated, this,
            &GameReview::TurnBoard);
}

bool GameReview::GameRunning() const {
    return table_.CurrentMatch().GameRunning();
}

const GameRecord& GameReview::ShownRecord() const {
    return reviewRecord_ ? *reviewRecord_ : table_.CurrentMatch().Record().Record();
}

const std::vector<GamePosition>& GameReview::ShownPositions() const {
    return reviewRecord_ ? reviewPositions_ : table_.CurrentMatch().Record().Positions();
}

int GameReview::LastPly() const {
    return static_cast<int>(ShownRecord().moves.size());
}

void GameReview::RefreshMoveList() {
    if (reviewRecord_) {
        MoveList->ShowRecord(*reviewRecord_, {}, reviewResult_);
    } else {
        const Match& match = table_.CurrentMatch();
        const bool ended = !match.GameRunning() && match.Result() != MatchResult::None;
        MoveList->ShowRecord(match.Record().Record(), match.Repeated(),
                             ended ? Translated(EndSummary(match.End())) : QString());
    }
    MoveList->SetStepping(!GameRunning() && LastPly() > 0);
}

void GameReview::BeginShownGame() {
    reviewRecord_.reset();
    reviewPositions_.clear();
    shownPly_ = 0;
    boardTurned_ = false;
    emit recordNamed({});
    board_.Marks->SetLastMove(std::nullopt);
    board_.Marks->SetHints({});
    RefreshMoveList();
}

void GameReview::MovePlayed() {
    shownPly_ = LastPly();
    RefreshMoveList();
}

// The result line now; a move that ended the game follows through MovePlayed.
void GameReview::GameEnded() {
    RefreshMoveList();
}

void GameReview::ShowPly(int ply) {
    if (GameRunning()) return;
    const GameRecord& record = ShownRecord();
    const int last = static_cast<int>(record.moves.size());
    if (last == 0) return;
    ply = std::clamp(ply, 0, last);
    board_.ResultBanner->hide();           // stepping is looking at the board, not at the result
    board_.Marks->SetCheck(std::nullopt);  // the ring belongs to the game's last position
    const char seat = ReviewSeat();
    board_.LayOutPosition(SeatView(ShownPositions()[static_cast<std::size_t>(ply)], seat));
    if (ply > 0)
        board_.Marks->SetLastMove(
            SeatMove(record.moves[static_cast<std::size_t>(ply - 1)].move, seat));
    else
        board_.Marks->SetLastMove(std::nullopt);
    shownPly_ = ply;
    MoveList->MarkPly(ply);
    emit plyShown();
}

// Between games the board may be seen from the other side; a game keeps the
// player's own side at the bottom.
void GameReview::TurnBoard() {
    if (GameRunning()) {
        emit statusReported(tr("對局中不能翻轉棋盤"));
        return;
    }
    boardTurned_ = !boardTurned_;
    if (LastPly() > 0) {
        ShowPly(shownPly_);
        return;
    }
    board_.LayOutPosition(SeatView(ShownRecord().start, ReviewSeat()));
}

char GameReview::ReviewSeat() const {
    const char seat = reviewRecord_ ? kRedSide : table_.CurrentMatch().MySide();
    return boardTurned_ ? OtherSide(seat) : seat;
}

void GameReview::OpenRecord1Click() {
    if (GameRunning()) {
        ShowMessage(window_, tr(kNoRecordInGame));
        return;
    }
    QFileDialog dialog(window_, tr("開啟棋譜"), GamesFolder(), tr(kRecordFilter));
    dialog.setObjectName(QStringLiteral("OpenRecordDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenRecordFile(dialog.selectedFiles().first());
}

void GameReview::OpenNamedRecord(const QString& path) {
    if (GameRunning())
        ShowMessage(window_, tr(kNoRecordInGame));
    else
        OpenRecordFile(path);
}

bool GameReview::OpenRecordFile(const QString& path) {
    QString why;
    std::optional<GameRecord> record = ReadRecordFile(path, &why);
    if (!record) {
        // Whatever was shown before stays as it was.
        ShowError(window_, tr("無法開啟棋譜 %1\n%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    ShowReviewRecord(std::move(*record));
    emit recordNamed(QFileInfo(path).fileName());
    emit recordFileUsed(QFileInfo(path).absoluteFilePath());
    return true;
}

// A record on the clipboard opens as a file does, to step through.
void GameReview::PasteRecord1Click() {
    if (GameRunning()) {
        ShowMessage(window_, tr(kNoRecordInGame));
        return;
    }
    const std::optional<QByteArray> bytes =
        ClipboardTextUpTo(static_cast<qsizetype>(kMaxRecordBytes));
    if (!bytes) {
        ShowError(window_,
                  tr("剪貼簿的內容太大（超過 %1 KB），不是棋譜。").arg(kMaxRecordBytes / 1024));
        return;
    }
    RecordError error;
    std::optional<GameRecord> record =
        ReadRecord(std::string_view(bytes->constData(), std::size_t(bytes->size())), &error);
    if (!record) {
        ShowError(window_, tr("剪貼簿上不是可讀的棋譜\n%1").arg(Translated(error.reason)));
        return;
    }
    ShowReviewRecord(std::move(*record));
    emit recordNamed(tr("剪貼簿的棋譜"));
}

// Shows a record read from a file or the clipboard, to step through: nothing
// of the game shown before stays on the board.
void GameReview::ShowReviewRecord(GameRecord record) {
    board_.ResultBanner->hide();
    board_.DropPickUp();
    board_.Marks->SetLastMove(std::nullopt);
    board_.Marks->SetCheck(std::nullopt);
    reviewRecord_ = std::move(record);
    reviewPositions_ = ReplayPositions(*reviewRecord_);
    reviewResult_ = ReviewResultText(*reviewRecord_);
    RefreshMoveList();
    ShowPly(LastPly());
    if (LastPly() == 0) board_.LayOutPosition(SeatView(reviewRecord_->start, ReviewSeat()));
}

// The record's own result, and the repetition rule's verdict on its moves
// where the record does not already say as much.
QString GameReview::ReviewResultText(const GameRecord& record) const {
    const QString own = RecordResultText(record);
    const QString verdict = VerdictText(record);
    if (verdict.isEmpty() || verdict == own) return own;
    if (own.isEmpty() || verdict.startsWith(own)) return verdict;
    return tr("%1（依循環規則：%2）").arg(own, verdict);
}

void GameReview::SaveRecord1Click() {
    QFileDialog dialog(window_, tr("另存棋譜"), GamesFolder(),
                       tr("ICCS 棋譜 (*.pgn);;WXF 棋譜 (*.pgn);;中文棋譜 (*.pgn);;"
                          "XBoard 等程式可讀的 PGN (*.pgn)"));
    dialog.setObjectName(QStringLiteral("SaveRecordDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, tr("儲存"));
    dialog.setDefaultSuffix(QStringLiteral("pgn"));
    dialog.selectFile(SuggestedRecordName(RecordToSave(), QDate::currentDate()));
    const QString path = ChooseSavePath(dialog, window_);
    if (path.isEmpty()) return;
    const QStringList filters = dialog.nameFilters();
    const int choice = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    const RecordFormat format = choice == 1   ? RecordFormat::Wxf
                                : choice == 2 ? RecordFormat::Chinese
                                : choice == 3 ? RecordFormat::XboardPgn
                                              : RecordFormat::Iccs;
    SaveRecordFile(WithDefaultSuffix(path, QStringLiteral("pgn")), format);
}

GameRecord GameReview::RecordToSave() const {
    return reviewRecord_ ? *reviewRecord_ : table_.File().Record();
}

bool GameReview::SaveRecordFile(const QString& path, RecordFormat format) {
    QString error;
    if (WriteRecordFile(path, RecordToSave(), format, &error)) {
        emit statusReported(tr("棋譜已儲存：%1").arg(QFileInfo(path).fileName()));
        emit recordFileUsed(QFileInfo(path).absoluteFilePath());
        return true;
    }
    ShowError(window_, tr("無法保存棋譜 %1\n%2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

void GameReview::CopyRecord1Click() {
    QApplication::clipboard()->setText(
        QString::fromStdString(RecordText(RecordToSave(), RecordFormat::Chinese)));
}

}  // namespace tolvan
