// The connection controls along the bottom left: 等候連線 and 連線至遠端伺服器,
// the address, 連線 and the two 中斷連線, and 選項 → 自動開放路由器連接埠.
// They lie on the window's client area beside the board, so they are placed
// there rather than in a box of their own; the object owns them all the same.
// The link itself is the table's.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

#include "net/Session.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tolvan {

class Table;

// What the rest of the window does as the link is made, comes up and ends.
class ConnectionView {
  public:
    virtual void ReportStatus(const QString& text) = 0;
    // The status line as it reads now.
    virtual QString StatusText() const = 0;
    // A link is being made: the sound output may open.
    virtual void PrepareCues() = 0;
    virtual void PlayCue(std::string_view name) = 0;
    // Waiting or calling sends the computer away; false when the player
    // keeps its game.
    virtual bool LeaveComputerFor() = 0;
    // Chat, title and 新局 as a session begins and ends.
    virtual void ShowSessionOpen(const QString& peerAddress) = 0;
    virtual void ShowSessionClosed() = 0;

  protected:
    ~ConnectionView() = default;
};

class ConnectionPanel : public QObject {
    Q_OBJECT
  public:
    ConnectionPanel(Table& table, QWidget* client, ConnectionView& view);

    // The menu item that lets waiting ask the home router to open the port.
    void AddRouterSwitch(QMenu* options);

    // Wait mode, as "/w" chooses it.
    void ChooseWaitMode();
    // A call to `address`, as "/j" makes it.
    void Call(const QString& address);
    // Leaves wait mode, so that no caller finds this copy waiting.
    void LeaveWaitMode();
    // The controls rest while the computer plays a game.
    void SetResting(bool resting);
    // The address box, as the settings file keeps it.
    void SetAddress(const QString& address);

    void RadioButton1Click();
    void RadioButton2Click();
    void ConnectButtonClick();
    void DisconnectButtonClick();
    void StartListening();

    QRadioButton* RadioButton1 = nullptr;  // 等候連線: wait for a caller
    QRadioButton* RadioButton2 = nullptr;  // 連線至遠端伺服器: call the peer
    QLabel* IPEditLabel = nullptr;
    QLineEdit* IPEdit = nullptr;
    QPushButton* ConnectButton = nullptr;
    QPushButton* DisconnectButton = nullptr;   // the caller's 中斷連線
    QPushButton* DisconnectButton2 = nullptr;  // the waiting side's 中斷連線
    QAction* RouterPort1 = nullptr;            // 選項 → 自動開放路由器連接埠

  private:
    void Build(QWidget* client);
    void Wire();
    void OnLinkUp(bool tookTheCall, const QString& peerAddress);
    void OnConnectFailed(ConnectFailure why);
    void OnLinkClosed();
    void OnLinkEnded();
    void UnlockConnectControls();

    Table& table_;
    ConnectionView& view_;
    QWidget* client_;        // its window is the parent of the boxes the controls show
    QString secureFailure_;  // why the encrypted link failed, shown in place of 已中斷連線
};

}  // namespace tolvan
