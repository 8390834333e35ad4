// The one window of the program: the board on the left, the decorated column
// with the game buttons, lamps, bubbles, status line, clock and chat entry on
// the right, the connection controls along the bottom left.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "logs/LogLines.h"
#include "main/ChatPanel.h"
#include "main/ConnectionPanel.h"
#include "main/StartupSwitches.h"
#include "main/WindowSizeMenu.h"
#include "main/board/BoardView.h"
#include "match/Match.h"
#include "match/MatchView.h"
#include "record/GameRecord.h"
#include "record/RecordFormat.h"
#include "rules/Board.h"
#include "table/Table.h"

class QCloseEvent;

namespace tolvan {

class ClockPanel;
class ComputerControls;
class CuePlayer;
class GameButtons;
class GameReview;
class ClickableLabel;
class ImageControl;
class MainMenu;
class WindowTitle;

// What tests (and only tests) choose differently from the real program.
struct MainFormOptions {
    QStringList arguments;              // command line, without the program name
    CuePlayer* cues = nullptr;          // null: the real sound player
    std::function<QTime()> now;         // null: the wall clock
    std::uint16_t port = 2003;          // listen and connect port; 0 listens on any free port
    std::function<qint64()> elapsedMs;  // monotonic milliseconds for the move clock; null: real
    std::chrono::milliseconds linePace = kLinePause;  // least time between two sent lines
    int joinPauseMs = 4000;                           // the wait of "/j" before it connects
    LinkTimes linkTimes;                              // keep-alive, heartbeat and connect limits
    // Where a held game is kept on disk (HeldGamePath()); empty: kept in memory only.
    QString heldGamePath;
    std::function<qint64()> wallMs;  // Unix milliseconds for that file; null: the system's
    // Where the identity for encrypted links is kept (IdentityPath()); empty: links stay plain.
    QString identityPath;
    QString knownPeersPath;  // the peers paired with (KnownPeersPath()); empty: in memory only
};

// It shows the game and the link and wires the controls to the table; the
// table runs the game.
class TMainForm : public QMainWindow, private MatchView, private ConnectionView {
    Q_OBJECT
  public:
    explicit TMainForm(MainFormOptions options = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Display operations used by every part of the game.
    void ReportStatus(const QString& text) override;
    void ShowGameStarted(char toMove) override;
    void FlipTurnBulbs() override;
    void ShowGameOver(bool newGameEnabled) override;

    const QStringList& EventLog() const { return eventLog_.Lines(); }
    const QStringList& ChatLog() const { return chat_->Log(); }
    // The chat (bubbles, entry, log) and the turn and clock.
    ChatPanel& Chat() { return *chat_; }
    // The board: the pieces, the player's clicks, the marks and the result.
    BoardView& Board() override { return *board_; }
    // The connection controls.
    ConnectionPanel& Connection() { return *connection_; }
    // The 電腦 menu and the analysis panel.
    ComputerControls& Computer() { return *computer_; }
    // 新局, 和局 and 投降.
    GameButtons& Buttons() { return *buttons_; }
    Position Game() const { return table_->CurrentMatch().position(); }
    const Match& CurrentMatch() const { return table_->CurrentMatch(); }
    bool MyTurn() const { return CurrentMatch().MyTurn(); }
    // Where the game is played: the match, the link, the clock and the game's file.
    Table& table() { return *table_; }
    const Table& table() const { return *table_; }
    // The "/j" wait is over (or there was none): the window may be shown.
    bool StartupDone() const { return switches_->Done(); }

    // 檔案 → 結束.
    void Exit1Click();

    // The move list, stepping through a game or a record, the record's files.
    GameReview& Review() { return *review_; }
    QString GameFile() const { return table_->File().Path(); }

    // The event log's viewer, from the status line or 檔案 → 事件記錄.
    void ComputerChatLabelClick();

    std::uint16_t Port() const { return options_.port; }

    int MoveTimeLimit() const { return CurrentMatch().MoveTimeLimit(); }
    bool GameLost() const { return CurrentMatch().GameLost(); }

    // The arguments of the copy to start once this one has ended, when the
    // player chose a restart (選項 → 視窗大小); the new copy starts only after
    // this one has let go of the held game, the port and the router.
    const std::optional<QStringList>& RestartArguments() const {
        return sizes_->RestartArguments();
    }
    // SIGTERM, SIGINT or SIGHUP: 結束 without its question; a second one ends at once.
    void QuitOnSignal();

  signals:
    void startupFinished();
    // A line was added to the log; open viewers show it.
    void EventLogAppended(const QString& line);
    void ChatLogAppended(const QString& line, const QString& shown);

  protected:
    // The close box asks the question of 檔案 → 結束 while a game runs.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool LeaveBeforeQuitting(std::chrono::milliseconds wait);
    void BuildControls();
    void BuildRightColumn(QWidget* client);
    void WireParts();
    void RunCreationSteps();
    bool LeaveComputerFor() override;
    void ShowMoveList(bool on);
    // A refused move's reason ends with the next move (MatchHandlers.cpp).
    void ClearRefusal();

    // What the match shows.
    void ReportStatus(const UiText& text) override;
    void RefuseMove(const UiText& why) override;
    void LogEvent(const UiText& text) override;
    void OwnRemark(const UiText& text) override;
    void OpponentRemark(const UiText& text) override;
    void MoveRemark(bool own, const std::string& text, const std::string& shown) override;
    void PlayCue(std::string_view name) override;

    // What the connection controls show elsewhere.
    QString StatusText() const override;
    void ShowSessionOpen(const QString& peerAddress) override;
    void ShowSessionClosed() override;
    void TurnTaken() override;
    void SetClockRange(int maximum) override;
    void SetClockValue(int seconds) override;
    void AskDrawOffer() override;
    void CloseDrawQuestion() override;
    void CancelNewGameChoice() override;
    void MovePlayed(const PlayedMove& move) override;
    void GameEnded(const MatchEnd& end) override;
    void ShowGamePaused() override;

    void PrepareCues() override;
    QString Stamp() const;
    void AppendEvent(const QString& text);

    MainFormOptions options_;
    Table* table_ = nullptr;

    LogLines eventLog_;
    bool firstPaintDone_ = false;
    bool quittingOnSignal_ = false;
    bool refusalShown_ = false;  // the status line holds a refused move's reason

    // The window's parts.
    WindowTitle* title_ = nullptr;
    StartupSwitches* switches_ = nullptr;
    WindowSizeMenu* sizes_ = nullptr;
    MainMenu* menu_ = nullptr;
    BoardView* board_ = nullptr;
    ImageControl* Image12 = nullptr;  // the landscape behind the right-hand column
    GameButtons* buttons_ = nullptr;
    ClockPanel* clock_ = nullptr;
    ClickableLabel* ComputerChatLabel = nullptr;  // the status line; a click opens the event log
    ChatPanel* chat_ = nullptr;
    ConnectionPanel* connection_ = nullptr;
    GameReview* review_ = nullptr;
    ComputerControls* computer_ = nullptr;
};

}  // namespace tolvan
