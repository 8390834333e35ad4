// The window's side of the one connection: wait mode, connect mode, and what
// the player sees as the link comes up, fails or ends.
#include "main/ConnectionPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "main/Controls.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "table/Table.h"

namespace tolvan {
namespace {

// Marked with QT_TRANSLATE_NOOP rather than translated here, so both uses call tr() in this
// class's context. The versionMismatch handler shows the translated text, and OnLinkEnded compares
// the status line with that same translated text to keep the message in place.
const char* const kVersionMismatch =
    QT_TRANSLATE_NOOP("tolvan::ConnectionPanel", "軟體版本不協調，請下載最新的版本");

}  // namespace

// The client widget is the QObject parent, so the panel is deleted with it. Build must run before
// Wire, because Wire connects to the widgets that Build creates and the pointers are null until
// then.
ConnectionPanel::ConnectionPanel(Table& table, QWidget* client, ConnectionView& view)
    : QObject(client), table_(table), view_(view), client_(client) {
    setObjectName(QStringLiteral("Connection"));
    Build(client);
    Wire();
}

void ConnectionPanel::Build(QWidget* client) {
    RadioButton1 = new QRadioButton(tr("等候連線(&W)"), client);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(8, 420, 87, 17);
    RadioButton2 = new QRadioButton(tr("連線至遠端伺服器(&J)"), client);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(8, 440, 129, 17);
    // The longer caption only fits its box in a slightly smaller size.
    for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
        QFont font = radio->font();
        font.setPixelSize(11);
        radio->setFont(font);
    }

    IPEditLabel = MakeLabel(client, QStringLiteral("IPEditLabel"), {144, 421, 89, 14});
    IPEditLabel->setText(tr("伺服器位置/IP"));
    IPEditLabel->setWordWrap(false);
    IPEdit = new QLineEdit(QStringLiteral("127.0.0.1"), client);
    IPEdit->setObjectName(QStringLiteral("IPEdit"));
    IPEdit->setMaxLength(253);  // the longest host name; IPv6 addresses fit too
    IPEdit->setGeometry(144, 436, 89, 21);
    IPEditLabel->setBuddy(IPEdit);

    ConnectButton =
        MakeButton(client, QStringLiteral("ConnectButton"), tr("連線"), {247, 432, 55, 25});
    DisconnectButton =
        MakeButton(client, QStringLiteral("DisconnectButton"), tr("中斷連線"), {308, 432, 55, 25});
    // Stays off until ConnectButtonClick starts a call or OnLinkUp opens a session.
    // UnlockConnectControls turns it off again.
    DisconnectButton->setEnabled(false);
    DisconnectButton2 =
        MakeButton(client, QStringLiteral("DisconnectButton2"), tr("中斷連線"), {143, 426, 55, 25});
    // Every control except the two radio buttons starts hidden. RadioButton2Click shows the
    // caller's set, and OnLinkUp shows DisconnectButton2 on the side that took the call.
    for (QWidget* w :
         {static_cast<QWidget*>(IPEditLabel), static_cast<QWidget*>(IPEdit),
          static_cast<QWidget*>(ConnectButton), static_cast<QWidget*>(DisconnectButton),
          static_cast<QWidget*>(DisconnectButton2)})
        w->hide();
}

void ConnectionPanel::Wire() {
    connect(&table_, &Table::linkUp, this, &ConnectionPanel::OnLinkUp);
    connect(&table_, &Table::connectFailed, this, &ConnectionPanel::OnConnectFailed);
    connect(&table_, &Table::linkClosed, this, &ConnectionPanel::OnLinkClosed);
    connect(&table_, &Table::linkEnded, this, &ConnectionPanel::OnLinkEnded);
    connect(&table_, &Table::versionMismatch, this,
            [this] { view_.ReportStatus(tr(kVersionMismatch)); });
    // The reason is kept so that OnLinkEnded, which runs later, leaves it on the status line
    // instead of writing 已中斷連線 over it.
    connect(&table_, &Table::secureLinkFailed, this, [this](const QString& why) {
        secureFailure_ = why;
        view_.ReportStatus(why);
    });
    connect(&table_, &Table::linesDropped, this,
            [this] { view_.ReportStatus(tr("送出的訊息太多，部分交談沒有送出")); });

    // Checking a radio button, by hand or from the command line, runs its action.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires on the button being unchecked. Since the two radios share a parent
        // and exclude each other, only the newly checked one runs its action.
        if (on) RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2Click();
    });
    connect(ConnectButton, &QPushButton::clicked, this, &ConnectionPanel::ConnectButtonClick);
    connect(DisconnectButton, &QPushButton::clicked, this, &ConnectionPanel::DisconnectButtonClick);
    connect(DisconnectButton2, &QPushButton::clicked, this,
            &ConnectionPanel::DisconnectButtonClick);
    // Enter in the address box is the connect button's.
    connect(IPEdit, &QLineEdit::returnPressed, this, [this] {
        // The button is hidden in wait mode and disabled while a call is under way, so Enter never
        // starts a second Dial.
        if (ConnectButton->isVisible() && ConnectButton->isEnabled()) ConnectButton->click();
    });
}

void ConnectionPanel::ChooseWaitMode() {
    // Runs RadioButton1Click through toggled. If wait mode is already checked, no signal fires and
    // nothing happens.
    RadioButton1->setChecked(true);
}

void ConnectionPanel::Call(const QString& address) {
    // Checking connect mode first shows the address controls. The click is then called directly,
    // so it takes the text that was just set.
    RadioButton2->setChecked(true);
    IPEdit->setText(address);
    ConnectButtonClick();
}

void ConnectionPanel::LeaveWaitMode() {
    // Checking RadioButton2 runs RadioButton2Click, which calls StopWaiting. Outside wait mode
    // this does nothing.
    if (RadioButton1->isChecked()) RadioButton2->setChecked(true);
}

// DisconnectButton is left as it is, so a call or session can still be ended while the controls
// rest.
void ConnectionPanel::SetResting(bool resting) {
    RadioButton1->setEnabled(!resting);
    RadioButton2->setEnabled(!resting);
    ConnectButton->setEnabled(!resting);
    IPEdit->setEnabled(!resting);
}

void ConnectionPanel::SetAddress(const QString& address) {
    IPEdit->setText(address);
}

void ConnectionPanel::StartListening() {
    QString whyNot;
    // Wait returns false and fills whyNot when it cannot listen.
    if (table_.Wait(&whyNot)) {
        view_.ReportStatus(tr("等候連線..."));
        view_.PrepareCues();
        return;
    }
    // Nobody could reach this copy: say so and leave wait mode, so that
    // choosing it again tries again.
    view_.ReportStatus(whyNot);
    // Not blocked, so RadioButton2Click runs: it shows the address controls and calls StopWaiting.
    RadioButton2->setChecked(true);
}

void ConnectionPanel::RadioButton1Click() {
    // The player kept its game against the computer, so the radio goes back to connect mode. The
    // blocker stops RadioButton2Click, and with it StopWaiting, from running for this undo.
    // RadioButton1's own toggled(false) is ignored by its lambda.
    if (!view_.LeaveComputerFor()) {
        const QSignalBlocker quiet(RadioButton2);
        RadioButton2->setChecked(true);
        return;
    }
    IPEditLabel->hide();
    IPEdit->hide();
    ConnectButton->hide();
    DisconnectButton->hide();
    // When the table is still waiting, only the status line is restored and Wait is not called
    // again.
    if (table_.Waiting())
        view_.ReportStatus(tr("等候連線..."));
    else
        StartListening();
}

void ConnectionPanel::RadioButton2Click() {
    IPEditLabel->show();
    IPEdit->show();
    ConnectButton->show();
    DisconnectButton->show();
    table_.StopWaiting();
}

void ConnectionPanel::ConnectButtonClick() {
    // An empty address changes nothing but shows the box. Text made only of spaces passes this
    // check.
    if (IPEdit->text().isEmpty()) {
        ShowMessage(client_->window(), tr("請輸入伺服器位置"));
        return;
    }
    if (!view_.LeaveComputerFor()) return;
    // These stay locked for the whole attempt. They are unlocked again by a NotFound failure or by
    // OnLinkClosed.
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    ConnectButton->setEnabled(false);
    DisconnectButton->setEnabled(true);
    // Says at once that something is under way, and clears the last failure.
    view_.ReportStatus(tr("連線中..."));
    // The address is saved after Dial returns, whatever the outcome of the call turns out to be.
    table_.Dial(IPEdit->text());
    view_.PrepareCues();
    Settings().SetAddress(IPEdit->text());
}

void ConnectionPanel::UnlockConnectControls() {
    ConnectButton->setEnabled(true);
    DisconnectButton->setEnabled(false);
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
}

void ConnectionPanel::OnConnectFailed(ConnectFailure why) {
    // Only NotFound unlocks the controls here. After Failed they stay as ConnectButtonClick left
    // them.
    view_.ReportStatus(why == ConnectFailure::Failed ? tr("不能連線") : tr("找不到伺服器"));
    if (why == ConnectFailure::NotFound) UnlockConnectControls();
}

// Both ways into a session end here: chat and new game open, versions exchanged.
void ConnectionPanel::OnLinkUp(bool tookTheCall, const QString& peerAddress) {
    // The waiting side locks its controls the way a caller's are locked. DisconnectButton2 is
    // shown because RadioButton1Click hid DisconnectButton.
    if (tookTheCall) {
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
        ConnectButton->setEnabled(false);
        DisconnectButton->setEnabled(true);
        DisconnectButton2->show();
        view_.ReportStatus(tr("已和 %1 連線").arg(peerAddress));
    } else {
        view_.ReportStatus(tr("已連線到 ") + peerAddress);
    }
    view_.ShowSessionOpen(peerAddress);
    view_.PlayCue("connect");
}

void ConnectionPanel::OnLinkClosed() {
    DisconnectButton2->hide();
    UnlockConnectControls();
}

// Once a session, whoever ended it.
void ConnectionPanel::OnLinkEnded() {
    // The end of the session is reported unless the status already holds the version mismatch or
    // the secure-link reason. Clearing secureFailure_ afterwards keeps the next session from
    // keeping a stale reason.
    view_.ShowSessionClosed();
    const QString status = view_.StatusText();
    if (status != tr(kVersionMismatch) && status != secureFailure_)
        view_.ReportStatus(tr("已中斷連線"));
    secureFailure_.clear();
    view_.PlayCue("disconnect");
}

void ConnectionPanel::DisconnectButtonClick() {
    if (!AskYesNo(client_->window(), tr("確定中斷連線嗎?"))) return;
    // Must be read before Leave changes the link. For example, after 連線 is clicked the
    // ConnectButton is off and Linked is false, so attempt is true and 已取消連線 replaces 連線中.... Once
    // linked, attempt is false and OnLinkEnded reports the end.
    const bool attempt = !table_.Linked() && !ConnectButton->isEnabled();
    table_.Leave();
    if (!attempt) return;
    // The call was still under way: "連線中..." must not stay.
    view_.ReportStatus(tr("已取消連線"));
    view_.PlayCue("disconnect");
}

}  // namespace tolvan
