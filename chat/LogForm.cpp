#include "chat/LogForm.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "chat/LogFile.h"
#include "chat/SavePath.h"
#include "net/ByteStandIn.h"
#include "shell/Modal.h"

namespace tolvan {
namespace {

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
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setGeometry(0, 0, kClientWidth, kClientHeight);
    return view;
}

QString Title(LogKind kind) {
    return kind == LogKind::Events ? QStringLiteral("事件記錄") : QStringLiteral("交談記錄");
}

QString ObjectName(LogKind kind) {
    return kind == LogKind::Events ? QStringLiteral("EventLogForm") : QStringLiteral("ChatLogForm");
}

QFileDialog* MakeSaveDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setDirectory(DefaultSaveFolder());
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setWindowTitle(QStringLiteral("儲存"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({QStringLiteral("文字文件(*.txt)"), QStringLiteral("所有檔案 (*)")});
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    // Our own dialog so it goes through ExecModal; the overwrite question is
    // asked by ChooseSavePath.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

}  // namespace

TLogForm::TLogForm(QWidget* owner, LogKind kind)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      kind_(kind),
      RichEdit1(MakeView(this)),
      PopupMenu1(new QMenu(this)),
      Save1(new QAction(QStringLiteral("儲存(&S)..."), this)),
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
    if (kind_ == LogKind::Chat) {
        AppendLine(QStringLiteral("交談記錄"), Coloured(kHeadingColour));
        AppendLine(QStringLiteral("－－－－"), Coloured(kHeadingColour));
    }
}

void TLogForm::AppendLogLine(const QString& line) {
    if (kind_ == LogKind::Events) {
        AppendLine(line, QTextCharFormat());
    } else {
        const bool own = line.contains(QStringLiteral("本機"));
        AppendLine(line, Coloured(own ? kOwnColour : kOpponentColour));
    }
}

void TLogForm::AddLine(const QString& line) {
    const bool follow = AtBottom();
    AppendLogLine(line);
    if (follow) ScrollToBottom();
}

void TLogForm::AddLines(const QStringList& lines) {
    for (const QString& line : lines) AppendLogLine(line);
    ScrollToBottom();
}

void TLogForm::Save1Click() {
    SaveDialog1->selectFile(SuggestedLogFileName(windowTitle(), QDateTime::currentDateTime()));
    const QString path = ChooseSavePath(*SaveDialog1, this);
    if (path.isEmpty()) return;
    QString error;
    if (!SaveLines(lines_, path, &error)) ShowError(this, error);
}

void TLogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ScrollToBottom();
}

// Lines from the peer go in as plain text: nothing in them is markup. Bytes
// of the peer that were not text show as U+FFFD and are saved as they came.
void TLogForm::AppendLine(const QString& line, const QTextCharFormat& format) {
    QTextCursor cursor(RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    if (!lines_.isEmpty()) cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(QString::fromStdString(ShownText(line.toStdString())), format);
    lines_.append(line);
}

bool TLogForm::AtBottom() const {
    const QScrollBar* bar = RichEdit1->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

void TLogForm::ScrollToBottom() {
    RichEdit1->moveCursor(QTextCursor::End);
    RichEdit1->ensureCursorVisible();
    QScrollBar* bar = RichEdit1->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TLogForm::RichEdit1ContextPopup(const QPoint& position) {
    PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(position));
}

TLogForm* OpenLogViewer(QWidget* owner, LogKind kind, const QStringList& log) {
    auto* form =
        owner ? owner->findChild<TLogForm*>(ObjectName(kind), Qt::FindDirectChildrenOnly) : nullptr;
    if (!form) {
        form = new TLogForm(owner, kind);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->AddLines(log);
    }
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace tolvan
