// The one window of the program: the board on the left, the decorated column
// with the game buttons, lamps, bubbles, status line, clock and chat entry on
// the right, the connection controls along the bottom left.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QTime>
#include <array>
#include <functional>

#include "rules/Board.h"

class QAction;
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

// What tests (and only tests) choose differently from the real program.
struct MainFormOptions {
    QStringList arguments;           // command line, without the program name
    CuePlayer* cues = nullptr;       // null: the real sound player
    std::function<QTime()> now;      // null: the wall clock
    std::function<void(int)> pause;  // blocking pause in ms; null: a real sleep
};

class TMainForm : public QMainWindow {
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

  private:
    void BuildControls();
    void BuildRightColumn(QWidget* client);
    void BuildConnectionControls(QWidget* client);
    void BuildPieceImages();
    void BuildMenu();
    void BuildTimers();
    void RunCreationSteps();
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

    QAction* Exit1 = nullptr;
    QAction* S1 = nullptr;
    QAction* GetIP = nullptr;
    QAction* ICQ1 = nullptr;
    QAction* About1 = nullptr;
};

}  // namespace tolvan
