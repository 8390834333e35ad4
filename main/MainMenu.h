// The menus 檔案, 編輯, 選項 and 說明 with their keys: Ctrl+O and Ctrl+S
// records, Ctrl+C and Ctrl+V a record as text, Ctrl+Q to quit, F1 the help
// window. Their items go to the parts they serve; what is the window's own (結束,
// 事件記錄, 顯示棋譜) the window connects to. The 電腦 menu is ComputerControls'.
#pragma once

#include <QObject>

class QAction;
class QMainWindow;

namespace tolvan {

class BoardView;
class ChatPanel;
class ConnectionPanel;
class GameReview;
class HelpWindow;
class RecentRecordsMenu;
class Table;
class WindowSizeMenu;

class MainMenu : public QObject {
    Q_OBJECT
  public:
    MainMenu(Table& table, QMainWindow* window, BoardView& board, ChatPanel& chat,
             GameReview& review, ConnectionPanel& connection, WindowSizeMenu& sizes);

    // 顯示棋譜 and 走法提示 as the settings keep them; restoring the choices
    // is not making them, so nothing is written back.
    void ReadChoices();
    bool SoundsOn() const;

    QAction* OpenRecord1 = nullptr;
    QAction* SaveRecord1 = nullptr;
    RecentRecordsMenu* Recent = nullptr;  // 檔案 → 最近的棋譜
    QAction* EventLog1 = nullptr;
    QAction* ChatLog1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* CopyRecord1 = nullptr;
    QAction* PasteRecord1 = nullptr;  // 編輯 → 貼上棋譜: a record from the clipboard
    QAction* S1 = nullptr;            // 選項 → 聲效: sounds on or off
    QAction* MoveList1 = nullptr;
    QAction* Hints1 = nullptr;
    QAction* HelpTopics1 = nullptr;  // 說明 → 說明主題 (F1): the help window at the top
    QAction* GetIP = nullptr;        // 說明 → 本機IP地址
    QAction* ICQ1 = nullptr;         // 說明 → old name: help at playing over the link
    QAction* About1 = nullptr;

  signals:
    // 聲效 was switched by the player, before the setting is written.
    void soundsSwitched(bool on);

  private:
    void BuildFileMenu(GameReview& review);
    void BuildEditMenu();
    void BuildOptionsMenu(ConnectionPanel& connection, WindowSizeMenu& sizes);
    void BuildHelpMenu();
    void Wire(BoardView& board, ChatPanel& chat, GameReview& review);
    // The one help window, made when first asked for, at `section`.
    void ShowHelp(const QString& section);
    void GetIPClick();

    Table& table_;
    QMainWindow* window_;
    HelpWindow* help_ = nullptr;
};

}  // namespace tolvan
