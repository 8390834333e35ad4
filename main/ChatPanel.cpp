/*
 * Builds the chat controls on the window's client area and wires them to the table; they start
 * hidden or disabled. Texts from the peer and texts sent here each go to a bubble and to two
 * parallel logs. A single-shot timer hides each bubble eight seconds after its latest text. log_
 * keeps what was said and shown_ what the viewer shows; they differ only for move remarks. Every
 * appended line is also emitted through appended, which the note pad's viewer listens to. SetOpen
 * opens and closes the entry and 交談 together.
 */
#include "main/ChatPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "logs/LogForm.h"
#include "main/Controls.h"
#include "main/ImageControl.h"
#include "table/Table.h"

namespace tolvan {
namespace {

constexpr int kBubbleMs = 8000;

// Matches ignore case, so after "Hi" has been sent, a later "hi" adds no second list entry.
bool ListHolds(const QComboBox& box, const QString& text) {
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i).compare(text, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// A chat text is one line: a pasted line break (or any other control
// character) becomes a space.
QString OneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        const char16_t u = c.unicode();
        // C0 controls, DEL with the C1 range, and the Unicode line and paragraph separators each
        // become a space. Replacing one character with one keeps the length, so the cursor
        // position saved in WireEntry stays valid.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

QTimer* MakeBubbleTimer(QObject* owner, const QString& name) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(kBubbleMs);
    timer->setSingleShot(true);
    return timer;
}

}  // namespace

ChatPanel::ChatPanel(Table& table, QWidget* client, std::function<QString()> stamp)
    : QObject(client), table_(table), stamp_(std::move(stamp)) {
    setObjectName(QStringLiteral("Chat"));
    Build(client);
    Wire();
}

void ChatPanel::Build(QWidget* client) {
    Image3 = MakeImage(client, QStringLiteral("Image3"), QStringLiteral(":/bubble_opponent.png"),
                       {378, 216, 134, 68});
    OpponentChatLabel = MakeLabel(client, QStringLiteral("OpponentChatLabel"), {392, 220, 97, 53});
    Image2 = MakeImage(client, QStringLiteral("Image2"), QStringLiteral(":/bubble_mine.png"),
                       {378, 296, 135, 65});
    MyChatLabel = MakeLabel(client, QStringLiteral("MyChatLabel"), {384, 316, 121, 41});
    for (QWidget* w : {static_cast<QWidget*>(Image3), static_cast<QWidget*>(OpponentChatLabel),
                       static_cast<QWidget*>(Image2), static_cast<QWidget*>(MyChatLabel)})
        w->hide();
    hideMine_ = MakeBubbleTimer(this, QStringLiteral("HideMyChatTimer"));
    hideTheirs_ = MakeBubbleTimer(this, QStringLiteral("HideOppoChatTimer"));

    Image9 = MakeImage(client, QStringLiteral("Image9"), QStringLiteral(":/notepad.png"),
                       {378, 443, 16, 15});
    Image9->setCursor(Qt::PointingHandCursor);
    Image9->setToolTip(tr("按一下可看交談記錄"));

    ChatComboBox = new QComboBox(client);
    ChatComboBox->setObjectName(QStringLiteral("ChatComboBox"));
    ChatComboBox->setEditable(true);
    // With no completer and NoInsert, the list grows only through SendButtonClick, which leaves
    // out commands and duplicates; pressing Enter adds nothing by itself.
    ChatComboBox->setCompleter(nullptr);
    ChatComboBox->setInsertPolicy(QComboBox::NoInsert);
    ChatComboBox->lineEdit()->setMaxLength(70);
    ChatComboBox->setGeometry(400, 440, 129, 21);
    ChatComboBox->setEnabled(false);
    SendButton = MakeButton(client, QStringLiteral("SendButton"), tr("交談"), {534, 438, 43, 25});
    SendButton->setEnabled(false);
}

void ChatPanel::Wire() {
    connect(hideMine_, &QTimer::timeout, this, [this] {
        MyChatLabel->hide();
        Image2->hide();
    });
    connect(hideTheirs_, &QTimer::timeout, this, [this] {
        OpponentChatLabel->hide();
        Image3->hide();
    });
    connect(&table_, &Table::chatReceived, this, [this](const QString& text) {
        ShowOpponentBubble(text);
        AddOpponentChatEntry(text);
        emit received();
    });
    // The peer's "^shutup" locks the local entry; its "^unshutup" frees it.
    connect(&table_, &Table::chatLocked, this, [this](bool locked) { SetOpen(!locked); });
    WireEntry();
}

void ChatPanel::WireEntry() {
    QLineEdit* entry = ChatComboBox->lineEdit();
    connect(entry, &QLineEdit::textChanged, this, [entry](const QString& text) {
        const QString line = OneLine(text);
        // setText fires textChanged again, but the cleaned text then equals its own OneLine, so
        // this return ends the second call.
        if (line == text) return;
        const int cursor = entry->cursorPosition();
        entry->setText(line);
        entry->setCursorPosition(cursor);
    });
    connect(SendButton, &QPushButton::clicked, this, &ChatPanel::SendButtonClick);
    // The send button is the window's default button while a session is up.
    connect(entry, &QLineEdit::returnPressed, this, [this] {
        if (SendButton->isVisible() && SendButton->isEnabled()) SendButton->click();
    });
    connect(Image9, &ImageControl::clicked, this, [this] { Image9Click(); });
}

void ChatPanel::SetOpen(bool open) {
    ChatComboBox->setEnabled(open);
    SendButton->setEnabled(open);
}

void ChatPanel::ShowMyBubble(const QString& text) {
    MyChatLabel->setText(text);
    Image2->show();
    MyChatLabel->show();
    // Restarting the single-shot timer gives each new text a full eight seconds, however soon it
    // follows the last one.
    hideMine_->stop();
    hideMine_->start();
}

void ChatPanel::ShowOpponentBubble(const QString& text) {
    OpponentChatLabel->setText(PeerText(text));
    Image3->show();
    OpponentChatLabel->show();
    hideTheirs_->stop();
    hideTheirs_->start();
}

void ChatPanel::Append(const QString& line, const QString& shown) {
    log_.Append(line);
    // A null `shown`, the default, means the viewer shows the line as logged. An empty but
    // non-null one is kept as given.
    shown_.Append(shown.isNull() ? line : shown);
    emit appended(line, shown.isNull() ? line : shown);
}

// The chat log's marks stay untranslated: the log viewer tells the player's
// own lines by "本機>", and saved logs keep one form.
QString ChatPanel::LinePrefix(bool own) const {
    return QStringLiteral("[%1]  %2> ")
        // untranslated: the log viewer searches for the player's own mark
        .arg(stamp_(), own ? QStringLiteral("本機") : QStringLiteral("對方"));
}

void ChatPanel::AddOwnChatEntry(const QString& text) {
    Append(LinePrefix(true) + text);
}

void ChatPanel::AddOpponentChatEntry(const QString& text) {
    Append(LinePrefix(false) + text);
}

void ChatPanel::AddMoveRemark(bool own, const QString& said, const QString& seen) {
    // The prefix is made once, so the logged and the shown line carry the same time stamp.
    const QString line = LinePrefix(own);
    if (own)
        ShowMyBubble(seen);
    else
        ShowOpponentBubble(seen);
    Append(line + said, line + seen);
}

void ChatPanel::SendButtonClick() {
    const QString text = ChatComboBox->currentText();
    // An empty entry sends, shows and logs nothing.
    if (text.isEmpty()) return;
    QString shown = text;
    if (text.startsWith(QLatin1Char('^'))) {
        // Commands are never sent as chat, and never kept for reuse.
        if (text == QLatin1String("^shutup")) table_.SilencePeer(true);
        if (text == QLatin1String("^unshutup")) table_.SilencePeer(false);
    } else {
        // Shown as the peer will show it ("?" for what Big5 lacks, to a plain peer).
        shown = table_.Chat(text);
    }
    ShowMyBubble(shown);
    AddOwnChatEntry(shown);
    if (!text.startsWith(QLatin1Char('^')) && !ListHolds(*ChatComboBox, text))
        ChatComboBox->addItem(text);
    // Index -1 leaves no item selected, and clearing the edit text empties the entry for the next
    // text.
    ChatComboBox->setCurrentIndex(-1);
    ChatComboBox->clearEditText();
}

void ChatPanel::Image9Click() {
    TLogForm* viewer = OpenLogViewer(Image9->window(), LogKind::Chat, Log(), ShownLog());
    // UniqueConnection keeps a viewer that is already connected from being connected again, so
    // each appended line reaches it once.
    connect(this, &ChatPanel::appended, viewer, &TLogForm::AddLine, Qt::UniqueConnection);
}

}  // namespace tolvan
