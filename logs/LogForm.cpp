/*
 * Builds the log viewer dialog and keeps its text view, its lines and its save dialog in step.
 * Every line goes through AppendLine. It records the line to save in lines_ and the text to show
 * in shown_. These are two capped LogLines that get one entry each per call, so they trim at the
 * same moment and stay index for index. A trim redraws the whole view from both lists; otherwise
 * only the new line is inserted. Save1Click picks the encoding from the lines, gets a path through
 * ChooseSavePath and writes with SaveLines.
 */
#include "logs/LogForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "logs/LogFile.h"
#include "logs/SavePath.h"
#include "shell/Modal.h"
#include "text/ByteStandIn.h"

namespace tolvan {
namespace {

// The view fills the whole fixed-size dialog, so these serve both as the window's size and as the
// view's geometry.
constexpr int kClientWidth = 524;
constexpr int kClientHeight = 341;

const QColor kHeadingColour(0xFF, 0x00, 0x00);
const QColor kOwnColour(0x00, 0x00, 0xFF);
const QColor kOpponentColour(0x00, 0x80, 0x00);

QTextCharFormat Coloured(const QColor& colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

QFont ViewerFont() {
    QFont font(QStringLiteral("AR PL UMing TW"));
    font.setPixelSize(12);
    return font;
}

QTextEdit* MakeView(QWidget* parent) {
    auto* view = new QTextEdit(parent);
    view->setObjectName(QStringLiteral("RichEdit1"));
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    view->setLineWrapMode(QTextEdit::NoWrap);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With a custom policy the view emits customContextMenuRequested, which the constructor
    // connects to the save menu.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setGeometry(0, 0, kClientWidth, kClientHeight);
    return view;
}

QString Title(LogKind kind) {
    return kind == LogKind::Events ? QCoreApplication::translate("tolvan::TLogForm", "事件記錄")
                                   : QCoreApplication::translate("tolvan::TLogForm", "交談記錄");
}

QString ObjectName(LogKind kind) {
    return kind == LogKind::Events ? QStringLiteral("EventLogForm") : QStringLiteral("ChatLogForm");
}

QString SaveTitle() {
    return QCoreApplication::translate("tolvan::TLogForm", "儲存");
}

QStringList Big5Filters() {
    return {QCoreApplication::translate("tolvan::TLogForm", "文字文件(*.txt)"),
            QCoreApplication::translate("tolvan::TLogForm", "所有檔案 (*)")};
}

// A log with characters Big5 lacks: UTF-8 first, and the title says why.
QStringList Utf8Filters() {
    return {QCoreApplication::translate("tolvan::TLogForm", "UTF-8 文字文件(*.txt)"),
            QCoreApplication::translate("tolvan::TLogForm", "Big5 文字文件，缺字變成 ?(*.txt)"),
            QCoreApplication::translate("tolvan::TLogForm", "所有檔案 (*)")};
}

QString Utf8SaveTitle() {
    return QCoreApplication::translate("tolvan::TLogForm",
                                       "儲存（記錄中有 Big5 沒有的字元，將存成 UTF-8）");
}

// A chat line is the local player's by its mark after the time stamp, never
// by what the text says.
bool IsOwnChatLine(const QString& line) {
    // Only the first "]  " counts. The three characters after it are skipped and the rest must
    // start with the mark. A line without such a bracket, or with the mark elsewhere, counts as
    // the opponent's.
    const qsizetype mark = line.indexOf(QStringLiteral("]  "));
    // untranslated: the mark the chat log writes before the local player's words
    return mark >= 0 && QStringView(line).mid(mark + 3).startsWith(QStringLiteral("本機>"));
}

QFileDialog* MakeSaveDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setDirectory(DefaultSaveFolder());
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setWindowTitle(SaveTitle());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(Big5Filters());
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    // Our own dialog so it goes through ExecModal; the overwrite question is
    // asked by ChooseSavePath.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

}  // namespace

// The customise hint with only the title, system-menu and close hints leaves the window without
// minimise or maximise buttons.
TLogForm::TLogForm(QWidget* owner, LogKind kind)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      kind_(kind),
      RichEdit1(MakeView(this)),
      PopupMenu1(new QMenu(this)),
      Save1(new QAction(tr("儲存(&S)..."), this)),
      SaveDialog1(MakeSaveDialog(this)) {
    setObjectName(ObjectName(kind));
    setWindowTitle(Title(kind));
    setFont(ViewerFont());
    setFixedSize(kClientWidth, kClientHeight);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Save1->setObjectName(QStringLiteral("Save1"));
    PopupMenu1->addAction(Save1);
    connect(Save1, &QAction::triggered, this, &TLogForm::Save1Click);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            &TLogForm::RichEdit1ContextPopup);
    // The heading lines go through AppendLine, so they are part of Lines() and are saved with the
    // log.
    if (kind_ == LogKind::Chat) {
        AppendLine(tr("交談記錄"), Coloured(kHeadingColour));
        AppendLine(tr("－－－－"), Coloured(kHeadingColour));
    }
}

void TLogForm::AppendLogLine(const QString& line, const QString& shown) {
    AppendLine(line, FormatOf(line), shown);
}

void TLogForm::AddLine(const QString& line, const QString& shown) {
    // This is read before the append, because the new line raises the bar's maximum. A view that
    // was at its end would otherwise no longer count as there. A player scrolled up is left where
    // they are.
    const bool follow = AtBottom();
    AppendLogLine(line, shown);
    if (follow) ScrollToBottom();
}

void TLogForm::AddLines(const QStringList& lines, const QStringList& shown) {
    // A missing shown entry becomes a null QString, which AppendLine replaces with the line
    // itself.
    for (qsizetype i = 0; i < lines.size(); ++i)
        AppendLogLine(lines[i], i < shown.size() ? shown[i] : QString());
    ScrollToBottom();
}

void TLogForm::Save1Click() {
    // The check is made on every click, since the lines change while the viewer is open.
    const bool big5 = LinesFitBig5(Lines());
    SaveDialog1->setWindowTitle(big5 ? SaveTitle() : Utf8SaveTitle());
    // The same dialog serves every save, so its title and filters are set again each time rather
    // than kept from the last one.
    SaveDialog1->setNameFilters(big5 ? Big5Filters() : Utf8Filters());
    SaveDialog1->selectFile(SuggestedLogFileName(windowTitle(), QDateTime::currentDateTime()));
    const QString path = ChooseSavePath(*SaveDialog1, this);
    if (path.isEmpty()) return;
    // With lines that fit, Big5 is used. Otherwise UTF-8 is used, unless the player picked the
    // second filter, the Big5 one where missing characters become "?".
    const bool asBig5 = big5 || SaveDialog1->selectedNameFilter() == Utf8Filters()[1];
    QString error;
    if (!SaveLines(Lines(), path, &error, asBig5 ? LogEncoding::Big5 : LogEncoding::Utf8))
        ShowError(this, error);
}

void TLogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Lines added before the window was first shown, as in OpenLogViewer, would otherwise leave
    // the view at its top.
    ScrollToBottom();
}

// Lines from the peer go in as plain text: nothing in them is markup. Bytes
// of the peer that were not text show as U+FFFD and are saved as they came.
void TLogForm::AppendLine(const QString& line, const QTextCharFormat& format,
                          const QString& shown) {
    // This is read before either append: only the very first line goes in without opening a new
    // block.
    const bool first = lines_.Lines().isEmpty();
    // shown_ is appended unconditionally and before lines_, so both lists grow and trim together.
    shown_.Append(shown.isNull() ? line : shown);
    if (lines_.Append(line)) {
        ShowAllLines();  // the oldest lines made way
        return;
    }
    InsertLine(shown.isNull() ? line : shown, format, first);
}

void TLogForm::InsertLine(const QString& line, const QTextCharFormat& format, bool first) {
    QTextCursor cursor(RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    // Every line but the first opens a new block, so the document never starts with an empty
    // paragraph.
    if (!first) cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(QString::fromStdString(ShownText(line.toStdString())), format);
}

QTextCharFormat TLogForm::FormatOf(const QString& line) const {
    if (kind_ == LogKind::Events) return QTextCharFormat();
    return Coloured(IsOwnChatLine(line) ? kOwnColour : kOpponentColour);
}

void TLogForm::ShowAllLines() {
    RichEdit1->clear();
    bool first = true;
    const QStringList& lines = lines_.Lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // value() falls back to the saved line if shown_ has no entry at i. The drop notes at
        // index 0 match, since both lists have dropped the same count.
        InsertLine(shown_.Lines().value(i, lines[i]), FormatOf(lines[i]), first);
        first = false;
    }
}

bool TLogForm::AtBottom() const {
    const QScrollBar* bar = RichEdit1->verticalScrollBar();
    // With nothing to scroll, both the value and the maximum are 0, so a short log counts as at
    // its end.
    return bar->value() >= bar->maximum();
}

void TLogForm::ScrollToBottom() {
    RichEdit1->moveCursor(QTextCursor::End);
    RichEdit1->ensureCursorVisible();
    QScrollBar* bar = RichEdit1->verticalScrollBar();
    // Pinning the bar to its maximum makes AtBottom true afterwards, so the next AddLine keeps
    // following.
    bar->setValue(bar->maximum());
}

void TLogForm::RichEdit1ContextPopup(const QPoint& position) {
    // The signal gives the position in viewport coordinates, so it is mapped from the viewport,
    // not the view.
    PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(position));
}

TLogForm* OpenLogViewer(QWidget* owner, LogKind kind, const QStringList& log,
                        const QStringList& shown) {
    // A viewer of this kind is found by its object name among the owner's direct children. With no
    // owner a new one is always made.
    auto* form =
        owner ? owner->findChild<TLogForm*>(ObjectName(kind), Qt::FindDirectChildrenOnly) : nullptr;
    if (!form) {
        form = new TLogForm(owner, kind);
        // A closed viewer is deleted, so the next call builds a fresh one with the whole log.
        form->setAttribute(Qt::WA_DeleteOnClose);
        // Only a new viewer is fed the log. An open one already holds it and every line added
        // since through AddLine.
        form->AddLines(log, shown);
    }
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace tolvan
