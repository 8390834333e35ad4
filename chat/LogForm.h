// The viewer of the event log and of the chat log: a read-only copy of the
// log taken when it opens, with a pop-up menu to save it as a text file.
#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QFileDialog;
class QMenu;
class QTextCharFormat;
class QTextEdit;

namespace tolvan {

class TLogForm : public QDialog {
    Q_OBJECT

  public:
    explicit TLogForm(QWidget* owner);

    // The event log, every line in the default colour.
    void ShowEventLog(const QStringList& eventLog);
    // The chat log under two red headings: the local player's lines blue,
    // the opponent's green.
    void ShowChatLog(const QStringList& chatLog);

    // The lines the view shows, first to last; what a save writes.
    const QStringList& Lines() const { return lines_; }

    void Save1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AppendLine(const QString& line, const QTextCharFormat& format);
    void ScrollToBottom();
    void RichEdit1ContextPopup(const QPoint& position);

    QTextEdit* RichEdit1;
    QMenu* PopupMenu1;
    QAction* Save1;
    QFileDialog* SaveDialog1;
    QStringList lines_;
};

// Show a viewer modally and destroy it when the player closes it.
void OpenEventLogViewer(QWidget* owner, const QStringList& eventLog);
void OpenChatLogViewer(QWidget* owner, const QStringList& chatLog);

}  // namespace tolvan
