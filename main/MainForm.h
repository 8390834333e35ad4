// The one window of the program: the board on the left, the decorated column
// with the game buttons, lamps, bubbles, status line, clock and chat entry on
// the right, the connection controls along the bottom left.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QTime>
#include <array>
#include <cstdint>
#include <functional>

#include "net/LineFramer.h"
#include "net/MessageHandler.h"
#include "rules/Board.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tolvan {

class CuePlayer;
class ClickableLabel;
class ImageControl;
class WSocket;

// What tests (and only tests) choose differently from the real program.
struct MainFormOptions {
    QStringList arguments;              // command line, without the program name
    CuePlayer* cues = nullptr;          // null: the real sound player
    std::function<QTime()> now;         // null: the wall clock
    std::function<void(int)> pause;     // blocking pause in ms; null: a real sleep
    std::uint16_t port = 2003;          // listen and connect port; 0 listens on any free port
    std::function<qint64()> elapsedMs;  // monotonic milliseconds for the move clock; null: real
};

class TMainForm : public QMainWindow, private MessageHandler {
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
    void ShowGameStarted();
    void FlipTurnBulbs();
    void ShowGameOver(bool newGameEnabled);

    // Lays out the pieces for a new game: side "red" or "green", handicap 0..6.
    void SetUpBoard(const QString& side, int handicap);

    const QStringList& EventLog() const { return eventLog_; }
    const QStringList& ChatLog() const { return chatLog_; }
    const Position& Game() const { return game_; }
    bool MyTurn() const { return myTurn_; }
    bool PieceSelected() const { return pieceSelected_; }
    bool SoundsOn() const;

    // Menu handlers.
    void Exit1Click();
    void S1Click();
    void GetIPClick();
    void ICQ1Click();
    void About1Click();

    // The log viewers.
    void ComputerChatLabelClick();
    void Image9Click();

    // Protocol: every line sent goes through here; received lines are routed by HandleLine.
    void SendLine(const QString& text);
    bool SessionUp() const { return sessionUp_; }
    std::uint16_t Port() const { return options_.port; }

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
    int Timer1Tag() const { return timer1Tag_; }
    int MoveTimeLimit() const { return moveTimeLimit_; }
    bool GameLost() const { return gameLost_; }

    WSocket* CliWSocket = nullptr;
    WSocket* SrvWSocket = nullptr;
    WSocket* TmpWSocket = nullptr;

  signals:
    // A line was added to the log; open viewers show it.
    void EventLogAppended(const QString& line);
    void ChatLogAppended(const QString& line);

  protected:
    // The close box asks the question of 檔案 → 結束 while a game runs.
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildRightColumn(QWidget* client);
    void BuildConnectionControls(QWidget* client);
    void BuildPieceImages();
    void BuildMenu();
    void BuildTimers();
    void RunCreationSteps();
    void HandleSwitches();
    void WireConnection();
    void WireChat();
    void WireMenuAndLogs();
    void StartSession();
    void Pause(int ms);
    void WireMatch();
    void SetMyTurn(bool on);
    void DropPickUp();
    void OwnRemark(const QString& text);
    void OpponentRemark(const QString& text);
    void StartMoveClock();
    void StopMoveClock();
    void ClockSecond(int secondsLeft);
    qint64 ElapsedMs() const;
    bool IsAcceptableOpponentMove(Square from, Square to);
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
    void WriteSoundsSetting();

    QString Stamp() const;
    void PlayCue(const QString& name);
    ImageControl* MakeImage(QWidget* parent, const QString& name, const QString& resource,
                            const QRect& geometry);

    MainFormOptions options_;

    // Game state.
    Position game_;
    bool myTurn_ = false;
    bool pieceSelected_ = false;
    ImageControl* selectedPiece_ = nullptr;
    QStringList eventLog_;
    QStringList chatLog_;

    QPoint lastBoardPoint_;
    int moveTimeLimit_ = 0;
    bool gameLost_ = false;
    bool gameRunning_ = false;  // from a start to its end, whichever side started it
    bool ownGame_ = false;      // the running game was started here
    int timer1Tag_ = 0;         // seconds left for the local move
    qint64 clockStartMs_ = 0;
    QElapsedTimer monotonic_;  // started with the window

    // Connection state: kept apart from the controls, which a peer can lock.
    bool sessionUp_ = false;
    bool acceptedSession_ = false;  // this copy took the caller (rather than dialled)
    LineFramer receiveBuffer_;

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

    QAction* EventLog1 = nullptr;
    QAction* ChatLog1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* S1 = nullptr;
    QAction* GetIP = nullptr;
    QAction* ICQ1 = nullptr;
    QAction* About1 = nullptr;
};

}  // namespace tolvan
