// The keys every desktop program has: Ctrl+N a new game, Ctrl+O and Ctrl+S
// records, Ctrl+C and Ctrl+V a record as text, Ctrl+Q to quit, F1 the help
// page (F2, the board turned, and the stepping keys are the review's).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "main/MainForm.h"
#include "main/review/GameReview.h"
#include "shell/HelpPage.h"

namespace tolvan {

void TMainForm::WireKeys() {
    OpenRecord1->setShortcut(QKeySequence::Open);
    SaveRecord1->setShortcut(QKeySequence::Save);
    CopyRecord1->setShortcut(QKeySequence::Copy);
    Exit1->setShortcut(QKeySequence::Quit);

    // 編輯 → 貼上棋譜 after 複製棋譜.
    PasteRecord1 = new QAction(tr("貼上棋譜(&P)"), this);
    PasteRecord1->setObjectName(QStringLiteral("PasteRecord1"));
    PasteRecord1->setShortcut(QKeySequence::Paste);
    if (auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("Edit1")))
        edit->addAction(PasteRecord1);
    connect(PasteRecord1, &QAction::triggered, review_, &GameReview::PasteRecord1Click);

    // 說明 → 說明主題 (F1) first; the old item keeps its name below it.
    HelpTopics1 = new QAction(tr("說明主題(&H)"), this);
    HelpTopics1->setObjectName(QStringLiteral("HelpTopics1"));
    HelpTopics1->setShortcut(QKeySequence::HelpContents);
    if (auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("Help1"))) {
        const QList<QAction*> items = help->actions();
        help->insertAction(items.isEmpty() ? nullptr : items.first(), HelpTopics1);
    }
    connect(HelpTopics1, &QAction::triggered, this, [this] { OpenHelpPage(this); });

    auto* newGame = new QShortcut(QKeySequence::New, this);
    connect(newGame, &QShortcut::activated, this, [this] {
        if (NewGameButton->isEnabled()) NewGameButton->click();
    });
}

}  // namespace tolvan
