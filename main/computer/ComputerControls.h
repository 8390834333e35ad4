// The window's side of the computer: the 電腦 menu, its dialog, the link
// controls while it plays, the engine's suggestion on the board and the
// analysis panel beside the move list. The game itself is the table's.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "rules/GamePosition.h"

class QAction;
class QMenuBar;
class QWidget;

namespace tolvan {

class AnalysisPanel;
class BoardView;
class ConnectionPanel;
class GameReview;
class Table;

class ComputerControls : public QObject {
    Q_OBJECT
  public:
    // The menu goes before the last of `menus`; the panel lies on `client`
    // from `panelLeft`, hidden until 分析 opens it.
    ComputerControls(Table& table, BoardView& board, ConnectionPanel& connection, QMenuBar* menus,
                     QWidget* client, int panelLeft, const GameReview& review);

    // The engine program the settings name (Engine=), or Debian's.
    QString EngineProgram() const;

    void ComputerGame1Click();
    void Hint1Click();
    void Analysis1Click(bool on);

    // The link controls rest while the computer plays a game.
    void RefreshComputerControls();
    // Waiting or calling sends the computer away; false when the player
    // keeps its game.
    bool LeaveComputerFor();
    // Stops and hides the panel; `why`, when given, goes to the status line.
    void CloseAnalysis(const QString& why = {});
    // The panel analyses the position the board shows now.
    void FollowShownPosition();

    AnalysisPanel* Analysis = nullptr;  // beside the move list, while 分析 is on
    QAction* ComputerGame1 = nullptr;   // 電腦 → 與電腦對弈
    QAction* Hint1 = nullptr;           // 電腦 → 提示: the engine's suggested move
    QAction* Analysis1 = nullptr;       // 電腦 → 分析: the analysis panel

  signals:
    void statusReported(const QString& text);
    // The computer sat down at the table, or left it.
    void seated(bool seated);
    // The panel came or went: the columns beside the board are laid out again.
    void panelToggled();

  private:
    void BuildMenu(QMenuBar* menus);
    void Wire();

    Table& table_;
    BoardView& board_;
    ConnectionPanel& connection_;
    QWidget* client_;           // its window is the parent of the boxes the controls show
    const GameReview& review_;  // the analysis follows the position it shows
};

}  // namespace tolvan
