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
#include "main/ConnectionPanel.h"
#include "main/board/BoardView.h"
#include "match/Match.h"
#include "match/MatchView.h"
#include "record/GameRecord.h"
#include "record/RecordFormat.h"
#include "rules/Board.h"
#include "table/Table.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tolvan {

class ChatPanel;
class ClockPanel;
class ComputerControls;
class CuePlayer;
class GameReview;
class ClickableLabel;
class ImageControl;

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
    const QStringList& ChatLog() const;
    // The chat (bubbles, entry, log) and the turn and clock.
    ChatPanel& Chat() { return *chat_; }
    // The board: the pieces, the player's clicks, the marks and the result.
    BoardView& Board() override { return *board_; }
    // The connection controls.
    ConnectionPanel& Connection() { return *connection_; }
    // The 電腦 menu and the analysis panel.
    ComputerControls& Computer() { return *computer_; }
    const Position& Game() const { return table_->CurrentMatch().position(); }
    const Match& CurrentMatch() const { return table_->CurrentMatch(); }
    bool MyTurn() const { return CurrentMatch().MyTurn(); }
    // Where the game is played: the match, the link, the clock and the game's file.
    Table& table() { return *table_; }
    const Table& table() const { return *table_; }
    bool SoundsOn() const;
    // The "/j" wait is over (or there was none): the window may be shown.
    bool StartupDone() const { return startupDone_; }

    // Menu handlers.
    void Exit1Click();
    void S1Click();
    void GetIPClick();
    void ICQ1Click();
    void About1Click();

    // The move list, stepping through a game or a record, the record's files.
    GameReview& Review() { return *review_; }
    QString GameFile() const { return table_->File().Path(); }

    // The log viewers.
    void ComputerChatLabelClick();

    std::uint16_t Port() const { return options_.port; }

    // The match.
    void NewGameButtonClick();
    void DrawGameButtonClick();
    void SurrenderButtonClick();
    void Timer1Timer();
    int Timer1Tag() const { return CurrentMatch().SecondsLeft(); }
    int MoveTimeLimit() const { return CurrentMatch().MoveTimeLimit(); }
    bool GameLost() const { return CurrentMatch().GameLost(); }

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
    void BuildMenu();
    void AddWindowSizeMenu(QMenu* options);

  public:
    // 選項 → 視窗大小: keeps the size and offers a restart to apply it.
    void ChooseWindowSize(int percent);
    // The arguments of the copy to start once this one has ended, when the
    // player chose a restart; the new copy starts only after this one has
    // let go of the held game, the port and the router.
    const std::optional<QStringList>& RestartArguments() const { return restartArguments_; }
    // SIGTERM, SIGINT or SIGHUP: 結束 without its question; a second one ends at once.
    void QuitOnSignal();

  private:
    void RunCreationSteps();
    void HandleSwitches();
    void FinishJoinSwitch();
    void WireMenuAndLogs();
    void WireMatch();
    void WireRecords();
    void WireComputer();
    bool LeaveComputerFor() override;
    void WireKeys();
    void ReadRecordSettings();
    void ShowMoveList(bool on);
    // A refused move's reason ends with the next move (MatchHandlers.cpp).
    void ClearRefusal();
    void ShowTitle();
    QString WhileTheClockRuns(const QString& question) const;

    // What the match shows.
    void ReportStatus(const UiText& text) override;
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

    void WriteSoundsSetting();
    void PrepareCues() override;
    QString Stamp() const;
    void AppendEvent(const QString& text);

    MainFormOptions options_;
    Table* table_ = nullptr;

    LogLines eventLog_;
    QPointer<QDialog> newGameDialog_;
    QPointer<QMessageBox> drawQuestion_;
    bool startupDone_ = true;

    bool firstPaintDone_ = false;
    bool quittingOnSignal_ = false;
    std::optional<QStringList> restartArguments_;
    QString titleOpponent_;  // the window's title: who we play
    QString titleRecord_;    // and the record opened

  public:
    // Controls, named as the rest of the program and the tests know them.
    BoardView* board_ = nullptr;
    ImageControl* Image12 = nullptr;  // the landscape behind the right-hand column
    QPushButton* NewGameButton = nullptr;
    QPushButton* DrawGameButton = nullptr;
    QPushButton* SurrenderButton = nullptr;
    ClockPanel* clock_ = nullptr;
    ClickableLabel* ComputerChatLabel = nullptr;  // the status line; a click opens the event log
    ChatPanel* chat_ = nullptr;
    ConnectionPanel* connection_ = nullptr;

    GameReview* review_ = nullptr;
    ComputerControls* computer_ = nullptr;

    QAction* OpenRecord1 = nullptr;
    QAction* SaveRecord1 = nullptr;
    QAction* CopyRecord1 = nullptr;
    QAction* PasteRecord1 = nullptr;  // 編輯 → 貼上棋譜: a record from the clipboard
    QAction* MoveList1 = nullptr;
    QAction* Hints1 = nullptr;
    QAction* EventLog1 = nullptr;
    QAction* ChatLog1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* S1 = nullptr;           // 選項 → 音效: sounds on or off
    QAction* GetIP = nullptr;        // 說明 → 本機IP地址
    QAction* HelpTopics1 = nullptr;  // 說明 → 說明主題 (F1): the help page
    QAction* ICQ1 = nullptr;         // 說明 → the help page under its old name
    QAction* About1 = nullptr;
};

}  // namespace tolvan
