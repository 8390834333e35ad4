// The game buttons at the top of the right-hand column: 新局..., 和局 and
// 投降, the new-game dialog and the draw questions they open, and Ctrl+N.
// They lie on the window's client area over the landscape, so they are
// placed there; the object owns them. The game itself is the table's.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QMessageBox;
class QPushButton;
class QWidget;

namespace tolvan {

class Table;

class GameButtons : public QObject {
    Q_OBJECT
  public:
    GameButtons(Table& table, QWidget* client);

    void NewGameButtonClick();
    void DrawGameButtonClick();
    void SurrenderButtonClick();

    // The peer's game came first: the new-game dialog closes as if cancelled.
    void CancelNewGameChoice();
    // The peer offers a draw; the question does not hold up what follows.
    void AskDrawOffer();
    void CloseDrawQuestion();

    void ShowGameStarted();
    void ShowGameOver(bool newGameEnabled);
    // Nobody to move: a new game or a surrender ends the game.
    void ShowGamePaused();
    // A session opened or closed.
    void EnableNewGame(bool enabled);

    QPushButton* NewGameButton = nullptr;
    QPushButton* DrawGameButton = nullptr;
    QPushButton* SurrenderButton = nullptr;

  signals:
    void statusReported(const QString& text);
    // 新局 against the computer asks it for another game.
    void computerGameWanted();

  private:
    QString WhileTheClockRuns(const QString& question) const;

    Table& table_;
    QWidget* client_;  // its window is the parent of the boxes the buttons open
    QPointer<QDialog> newGameDialog_;
    QPointer<QMessageBox> drawQuestion_;
};

}  // namespace tolvan
