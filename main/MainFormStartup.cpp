// The window's creation steps: settings, logs and the command-line switches.
#include <QAction>
#include <QTimer>

#include "main/ConnectionPanel.h"
#include "main/MainForm.h"
#include "shell/Settings.h"

namespace tolvan {
void TMainForm::RunCreationSteps() {
    // A settings file that cannot be written only loses the settings.
    const Settings settings;
    if (!settings.BeginFirstRun()) {
        connection_->SetAddress(settings.Address());
        S1->setChecked(settings.Sounds());
    }
    ReadRecordSettings();
    // Before "/w" or "/j" can bring the link up: the held game is offered on it.
    table_->TakeUpHeldGame();
    HandleSwitches();
}

// "/w" waits for a caller; "/j ADDRESS" connects to one after a pause that
// gives a copy started together with it time to start listening.
void TMainForm::HandleSwitches() {
    const QStringList& args = options_.arguments;
    if (args.isEmpty()) return;
    if (args.front() == QLatin1String("/w")) {
        connection_->ChooseWaitMode();
    } else if (args.front() == QLatin1String("/j")) {
        // The window is shown only once the wait is over and the call is on its way.
        startupDone_ = false;
        // Precise: a coarse timer may end the pause up to 5% early.
        QTimer::singleShot(options_.joinPauseMs, Qt::PreciseTimer, this,
                           &TMainForm::FinishJoinSwitch);
    }
}

void TMainForm::FinishJoinSwitch() {
    const QStringList& args = options_.arguments;
    connection_->Call(args.size() > 1 ? args.at(1) : QString());
    startupDone_ = true;
    emit startupFinished();
}

// Flips the check mark; the menu does the same by triggering the action.
void TMainForm::S1Click() {
    S1->trigger();
}

void TMainForm::WriteSoundsSetting() {
    if (S1->isChecked() && table_->Linked()) PrepareCues();
    Settings().SetSounds(S1->isChecked());
}

}  // namespace tolvan
