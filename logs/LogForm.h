// The viewers of the event log and of the chat log: a window of their own beside the board,
// showing the log and every line added while it is open, with a pop-up menu to save it as a
// text file.
#pragma once

#include <QDialog>
#include <QStringList>

#include "logs/LogLines.h"

class QAction;
class QFileDialog;
class QMenu;
class QTextCharFormat;
class QTextEdit;

namespace tolvan {

enum class LogKind { Events, Chat };

class TLogForm : public QDialog {
    Q_OBJECT

  public:
    // A chat-log viewer starts with its two red heading lines.
    TLogForm(QWidget* owner, LogKind kind);

    // The event log in the default colour; the chat log with the local player's lines blue
    // and the opponent's green. A view scrolled to its end stays there as lines come.
    // `shown`, when given, is what the view shows for the line; the line itself
    // is what a save writes (a move's words as they went, shown in the list's notation).
    void AddLine(const QString& line, const QString& shown = {});
    void AddLines(const QStringList& lines, const QStringList& shown = {});
    // A line shown as it is (a slot for one-argument signals).
    void AddEventLine(const QString& line) { AddLine(line); }

    // The lines the view shows, first to last; what a save writes.
    const QStringList& Lines() const { return lines_.Lines(); }

    void Save1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AppendLine(const QString& line, const QTextCharFormat& format, const QString& shown = {});
    void InsertLine(const QString& line, const QTextCharFormat& format, bool first);
    QTextCharFormat FormatOf(const QString& line) const;
    void ShowAllLines();
    // In the colour of its kind: events plain, own and opponent's chat apart.
    void AppendLogLine(const QString& line, const QString& shown);
    bool AtBottom() const;
    void ScrollToBottom();
    void RichEdit1ContextPopup(const QPoint& position);

    LogKind kind_;
    QTextEdit* RichEdit1;
    QMenu* PopupMenu1;
    QAction* Save1;
    QFileDialog* SaveDialog1;
    LogLines lines_;
    LogLines shown_;  // beside lines_, line for line
};

// Shows the viewer of that kind with the log's lines, or brings forward the one already open.
// The viewer is not modal and is destroyed when the player closes it; the caller feeds it
// later lines through AddLine.
TLogForm* OpenLogViewer(QWidget* owner, LogKind kind, const QStringList& log,
                        const QStringList& shown = {});

}  // namespace tolvan
