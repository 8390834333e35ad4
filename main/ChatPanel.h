// The chat: the two bubbles over the landscape (each gone eight seconds after
// its last text), the entry with the texts sent before and 交談, the note pad
// that opens the chat log, and the log itself. Its controls lie among the
// right-hand column's others, so they are placed on the window's client area
// rather than in a box of their own; the object owns them all the same.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "logs/LogLines.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace tolvan {

class ImageControl;
class Table;

class ChatPanel : public QObject {
    Q_OBJECT
  public:
    // `stamp` gives the time written at the head of each log line.
    ChatPanel(Table& table, QWidget* client, std::function<QString()> stamp);

    void ShowMyBubble(const QString& text);
    void ShowOpponentBubble(const QString& text);
    void AddOwnChatEntry(const QString& text);
    void AddOpponentChatEntry(const QString& text);
    // A move's words: the log keeps `said`, the bubble and the viewer show `seen`.
    void AddMoveRemark(bool own, const QString& said, const QString& seen);
    // The entry and 交談 are open while a session is up.
    void SetOpen(bool open);

    const QStringList& Log() const { return log_.Lines(); }
    const QStringList& ShownLog() const { return shown_.Lines(); }

    // 交談 and Enter: a command stays here, anything else goes to the peer.
    void SendButtonClick();
    // The note pad: the chat log's viewer.
    void Image9Click();

    ImageControl* Image3 = nullptr;  // the opponent's bubble
    QLabel* OpponentChatLabel = nullptr;
    ImageControl* Image2 = nullptr;  // the local player's bubble
    QLabel* MyChatLabel = nullptr;
    ImageControl* Image9 = nullptr;  // the note pad
    QComboBox* ChatComboBox = nullptr;
    QPushButton* SendButton = nullptr;

  signals:
    // `shown` is what the viewer shows for the line.
    void appended(const QString& line, const QString& shown);
    // A text from the peer has been shown (its cue is the window's).
    void received();

  private:
    void Build(QWidget* client);
    void Wire();
    void WireEntry();
    void Append(const QString& line, const QString& shown = {});
    // "[time]  本機> " or "[time]  對方> ", as every chat log line begins.
    QString LinePrefix(bool own) const;

    Table& table_;
    std::function<QString()> stamp_;
    QTimer* hideMine_ = nullptr;
    QTimer* hideTheirs_ = nullptr;
    LogLines log_;
    LogLines shown_;  // beside log_: moves in the list's notation
};

}  // namespace tolvan
