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

#include "chat/LogLines.h"
#include "match/GameRecord.h"
#include "match/Match.h"
#include "match/MatchOutbox.h"
#include "match/MatchView.h"
#include "match/RecordFormat.h"
#include "net/LinkTimes.h"
#include "net/MessageHandler.h"
#include "net/Protocol.h"
#include "net/Session.h"
#include "rules/Board.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tolvan {

class BoardMarks;
class CuePlayer;
class MoveListPanel;
class ClickableLabel;
class ImageControl;
class WSocket;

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
};

class TMainForm : public QMainWindow,
                  private MessageHandler,
                  private MatchView,
                  private MatchOutbox {
    Q_OBJECT
  public:
    explicit TMainForm(MainFormOptions options = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Display operations used by every part of the game.
    void ReportStatus(const QString& text);
    void ShowMyBubble(const QString& text);
    void ShowOpponentBubble(const QString& text);
    void AddOwnChatEntry(const QString& text);
    void AddOpponentChatEntry(const QString& text);
    void ShowGameStarted() override;
    void FlipTurnBulbs() override;
    void ShowGameOver(bool newGameEnabled) override;

    // Lays out the pieces for a new game: side "red" or "green", handicap 0..6.
    void SetUpBoard(const QString& side, int handicap);

    const QStringList& EventLog() const { return eventLog_.Lines(); }
    const QStringList& ChatLog() const { return chatLog_.Lines(); }
    const Position& Game() const { return match_.position(); }
    const Match& CurrentMatch() const { return match_; }
    bool MyTurn() const { return match_.MyTurn(); }
    bool PieceSelected() const { return pieceSelected_; }
    bool SoundsOn() const;
    // The "/j" wait is over (or there was none): the window may be shown.
    bool StartupDone() const { return startupDone_; }

    // Menu handlers.
    void Exit1Click();
    void S1Click();
    void GetIPClick();
    void ICQ1Click();
    void About1Click();

    // Game records: the list, stepping through a game, files.
    void OpenRecord1Click();
    void SaveRecord1Click();
    void CopyRecord1Click();
    bool OpenRecordFile(const QString& path);
    bool SaveRecordFile(const QString& path, RecordFormat format);
    void ShowPly(int ply);
    int ShownPly() const { return shownPly_; }
    const GameRecord& ShownRecord() const;
    bool Reviewing() const { return reviewRecord_.has_value(); }
    QString GameFile() const { return gameFile_; }

    // The log viewers.
    void ComputerChatLabelClick();
    void Image9Click();

    // Protocol: every line sent goes through here; received lines are routed by HandleLine.
    void SendLine(const QString& text);
    bool SessionUp() const;
    std::uint16_t Port() const { return options_.port; }
    Session& Link() { return *session_; }

    // Connection handlers.
    void RadioButton1Click();
    void RadioButton2Click();
    void ConnectButtonClick();
    void DisconnectButtonClick();
    void StartListening();
    void CliWSocketDnsLookupDone(int error);
    void CliWSocketSessionConnected(int error);
    void CliWSocketDataAvailable();
    void CliWSocketSessionClosed();
    void SrvWSocketSessionAvailable();

    // Chat.
    void SendButtonClick();

    // Local move input.
    void r_1Click(ImageControl* image);
    void Image1Click();
    void Image1MouseMove(int x, int y);
    void MovePiece(int fromCol, int fromRow, int toCol, int toRow);
    QPoint LastBoardPoint() const { return lastBoardPoint_; }

    // The match.
    void NewGameButtonClick();
    void DrawGameButtonClick();
    void SurrenderButtonClick();
    void Timer1Timer();
    int Timer1Tag() const { return match_.SecondsLeft(); }
    int MoveTimeLimit() const { return match_.MoveTimeLimit(); }
    bool GameLost() const { return match_.GameLost(); }

    WSocket* CliWSocket = nullptr;
    WSocket* SrvWSocket = nullptr;
    WSocket* TmpWSocket = nullptr;

  signals:
    void startupFinished();
    // A line was added to the log; open viewers show it.
    void EventLogAppended(const QString& line);
    void ChatLogAppended(const QString& line);

  protected:
    // The close box asks the question of 檔案 → 結束 while a game runs.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void BuildControls();
    void BuildRightColumn(QWidget* client);
    void BuildConnectionControls(QWidget* client);
    void BuildPieceImages();
    void BuildMenu();
    void BuildTimers();
    void RunCreationSteps();
    void HandleSwitches();
    void FinishJoinSwitch();
    void WireConnection();
    void WireChat();
    void WireMenuAndLogs();
    void OnSessionStarted(bool tookTheCall);
    void OnVersionMismatch();
    void UnlockConnectControls();
    void ShowLinkEnded();
    QString SendChat(const QString& text);
    void WireMatch();
    void WireRecords();
    void ReadRecordSettings();
    void ShowMoveList(bool on);
    int LastPly() const;
    void RefreshMoveList();
    void BeginShownGame();
    void ScheduleGameFileWrite();
    GameRecord CurrentGameRecord() const;
    void WriteGameFile();
    void ShowHints(Square from);
    void DropPickUp();
    qint64 ElapsedMs() const;
    bool OwnsImage(const ImageControl& image) const;

    // Received messages.
    void OnVersion(const std::string& version) override;
    void OnChat(const std::string& text) override;
    void OnEgg(const std::string& value) override;
    void OnNewGame(int timeIndex, int handicap) override;
    void OnDrawOffer() override;
    void OnDrawAccepted() override;
    void OnDrawRefused() override;
    void OnSurrender() override;
    void OnClock(int seconds) override;
    void OnTimeUp() override;
    void OnMove(const MoveMessage& move) override;
    void OnWin() override;
    // Extension lines (LinkExtensions.cpp).
    void OnGameId(std::uint64_t id) override;
    void OnResumeOffer(const std::optional<ResumeOffer>& offer) override;
    void OnDigest(int moveCount, std::uint64_t digest) override;
    void OnBoardsDiffer(int moveCount) override;
    void WireLinkExtensions();
    void EndSessionInMatch();

    // What the match shows.
    void ReportStatus(const std::string& text) override;
    void LogEvent(const std::string& text) override;
    void OwnRemark(const std::string& text) override;
    void OpponentRemark(const std::string& text) override;
    void PlayCue(std::string_view name) override;
    void LayOutPieces(SetupSide side, int handicap) override;
    void LayOutPosition(const Position& position) override;
    void MovePieceImages(Move move) override;
    void TurnTaken() override;
    void SetClockRange(int maximum) override;
    void SetClockValue(int seconds) override;
    void SetClockTicking(bool on) override;
    void AskDrawOffer() override;
    void CloseDrawQuestion() override;
    void AwaitResumeAnswer(bool waiting) override;
    void CancelNewGameChoice() override;
    void MovePlayed(const PlayedMove& move) override;
    void GameEnded(const MatchEnd& end) override;
    void ShowGamePaused() override;
    // The match's lines go out over the link.
    void SendLine(std::string_view line) override;

    void WriteSoundsSetting();
    void PrepareCues();
    QString Stamp() const;
    void AppendEvent(const QString& text);
    void AppendChat(const QString& line);
    ImageControl* MakeImage(QWidget* parent, const QString& name, const QString& resource,
                            const QRect& geometry);

    MainFormOptions options_;
    Session* session_ = nullptr;
    Match match_;

    bool pieceSelected_ = false;
    ImageControl* selectedPiece_ = nullptr;
    QPoint lastBoardPoint_;
    LogLines eventLog_;
    LogLines chatLog_;
    QElapsedTimer monotonic_;  // started with the window
    QPointer<QDialog> newGameDialog_;
    QTimer* heldGameTimer_ = nullptr;    // drops a held game when its time is up
    QTimer* resumeWaitTimer_ = nullptr;  // gives up on the peer's word on a held game
    QPointer<QMessageBox> drawQuestion_;
    bool linkEnded_ = true;  // the end of the last session has been shown
    bool startupDone_ = true;

    std::optional<GameRecord> reviewRecord_;     // an opened record being looked at
    std::vector<GamePosition> reviewPositions_;  // its positions, replayed once
    int shownPly_ = 0;
    QString gameFile_;  // where the game on the board is kept
    QDateTime gameStarted_;
    QString peerAddress_;
    bool gameFileWriteDue_ = false;
    bool gameFileErrorShown_ = false;
    GameId gameFileId_ = kNoGameId;  // the game whose record gameFile_ holds
    bool firstPaintDone_ = false;

  public:
    // Controls, named as the rest of the program and the tests know them.
    QFrame* Panel1 = nullptr;
    ImageControl* Image1 = nullptr;
    ImageControl* SelectRImage = nullptr;
    ImageControl* SelectGImage = nullptr;
    std::array<ImageControl*, 32> PieceImages{};
    ImageControl* Image12 = nullptr;
    QPushButton* NewGameButton = nullptr;
    QPushButton* DrawGameButton = nullptr;
    QPushButton* SurrenderButton = nullptr;
    ImageControl* RedBulbImage = nullptr;
    ImageControl* GreenBulbImage = nullptr;
    ImageControl* GrayBulbImage = nullptr;
    ClickableLabel* ComputerChatLabel = nullptr;
    ImageControl* Image3 = nullptr;
    QLabel* OpponentChatLabel = nullptr;
    ImageControl* Image2 = nullptr;
    QLabel* MyChatLabel = nullptr;
    ImageControl* Image11 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    ImageControl* Image9 = nullptr;
    QComboBox* ChatComboBox = nullptr;
    QPushButton* SendButton = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLabel* IPEditLabel = nullptr;
    QLineEdit* IPEdit = nullptr;
    QPushButton* ConnectButton = nullptr;
    QPushButton* DisconnectButton = nullptr;
    QPushButton* DisconnectButton2 = nullptr;

    QTimer* Timer1 = nullptr;
    QTimer* HideMyChatTimer = nullptr;
    QTimer* HideOppoChatTimer = nullptr;

    MoveListPanel* MoveList = nullptr;
    BoardMarks* Marks = nullptr;

    QAction* OpenRecord1 = nullptr;
    QAction* SaveRecord1 = nullptr;
    QAction* CopyRecord1 = nullptr;
    QAction* MoveList1 = nullptr;
    QAction* Hints1 = nullptr;
    QAction* EventLog1 = nullptr;
    QAction* ChatLog1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* S1 = nullptr;
    QAction* GetIP = nullptr;
    QAction* ICQ1 = nullptr;
    QAction* About1 = nullptr;
};

}  // namespace tolvan
