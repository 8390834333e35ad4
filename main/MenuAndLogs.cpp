// The help menu, and the two log viewers opened from the file menu, the status line and the
// note pad.
#include <QAction>

#include "logs/LogForm.h"
#include "main/ChatPanel.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "shell/About.h"
#include "shell/AddressDialog.h"
#include "shell/HelpPage.h"
#include "shell/Modal.h"
#include "shell/USock.h"

namespace tolvan {

// Two routes open the event log: a click on the status label and the 事件記錄 item both end in
// ComputerChatLabelClick.
void TMainForm::WireMenuAndLogs() {
    connect(GetIP, &QAction::triggered, this, &TMainForm::GetIPClick);
    connect(ICQ1, &QAction::triggered, this, &TMainForm::ICQ1Click);
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
    connect(ComputerChatLabel, &ClickableLabel::clicked, this, &TMainForm::ComputerChatLabelClick);
    connect(EventLog1, &QAction::triggered, this, &TMainForm::ComputerChatLabelClick);
    connect(ChatLog1, &QAction::triggered, chat_, &ChatPanel::Image9Click);
}

// The local addresses text is split on carriage returns with empty pieces dropped, then offered
// together with the table's external address.
void TMainForm::GetIPClick() {
    const QStringList local = GetLocalAddresses().text.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ShowAddressDialog(this, ChooseAddresses(table_->Door().ExternalAddress(), local));
}

void TMainForm::ICQ1Click() {
    OpenHelpPage(this);
}

void TMainForm::About1Click() {
    OpenAboutBox(this);
}

// Each open hooks new event lines to the viewer. If the same viewer comes back on a later click,
// UniqueConnection keeps it from receiving every line twice.
void TMainForm::ComputerChatLabelClick() {
    TLogForm* viewer = OpenLogViewer(this, LogKind::Events, EventLog());
    connect(this, &TMainForm::EventLogAppended, viewer, &TLogForm::AddEventLine,
            Qt::UniqueConnection);
}

}  // namespace tolvan
