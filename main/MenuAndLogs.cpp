// The help menu, and the two log viewers opened from the status line and the note pad.
#include <QAction>

#include "chat/LogForm.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "shell/About.h"
#include "shell/HelpPage.h"
#include "shell/Modal.h"
#include "shell/USock.h"

namespace tolvan {

void TMainForm::WireMenuAndLogs() {
    connect(GetIP, &QAction::triggered, this, &TMainForm::GetIPClick);
    connect(ICQ1, &QAction::triggered, this, &TMainForm::ICQ1Click);
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
    connect(ComputerChatLabel, &ClickableLabel::clicked, this, &TMainForm::ComputerChatLabelClick);
    connect(Image9, &ImageControl::clicked, this, [this] { Image9Click(); });
}

void TMainForm::GetIPClick() {
    ShowMessage(this, AddressesForDisplay(GetLocalAddresses().text));
}

void TMainForm::ICQ1Click() {
    OpenHelpPage();
}

void TMainForm::About1Click() {
    OpenAboutBox(this);
}

void TMainForm::ComputerChatLabelClick() {
    OpenEventLogViewer(this, eventLog_);
}

void TMainForm::Image9Click() {
    OpenChatLogViewer(this, chatLog_);
}

}  // namespace tolvan
