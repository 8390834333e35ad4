#include "main/HelpWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "logs/RegularFile.h"

namespace tolvan {
namespace {

// The page is a few dozen KB; anything far larger is not the program's page.
constexpr qint64 kMaxPageBytes = 1024 * 1024;
// Narrower than this the page reads badly; then the window covers part of the board instead.
constexpr int kNarrowestBeside = 460;

}  // namespace

HelpWindow::HelpWindow(const QString& page, QWidget* owner)
    : QWidget(owner, Qt::Window), page_(page) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Tolvan 說明"));
    resize(680, 620);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed here: anchors inside the page, web addresses in the desktop browser.
    Browser->setOpenLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
}

void HelpWindow::ShowSection(const QString& section) {
    if (!loaded_) Load();
    if (!placed_) PlaceBesideOwner();
    show();
    raise();
    activateWindow();
    if (section.isEmpty())
        Browser->verticalScrollBar()->setValue(0);
    else
        Browser->scrollToAnchor(section);
}

// First beside the board, so the page can be read while playing; later where the player left it.
void HelpWindow::PlaceBesideOwner() {
    const QWidget* owner = parentWidget();
    if (!owner || !owner->isVisible()) return;
    placed_ = true;
    const QRect screen = owner->screen()->availableGeometry();
    QPoint at = owner->frameGeometry().topRight() + QPoint(8, 0);
    const int room = screen.right() - at.x();
    if (room >= kNarrowestBeside)
        resize(std::min(width(), room), height());
    else
        at.setX(std::max(screen.left(), screen.right() - width()));
    move(at);
}

void HelpWindow::Load() {
    QByteArray bytes;
    QString why;
    // Read as any file named from outside is: a regular file only, never waiting on it.
    loaded_ = ReadFileHead(page_, kMaxPageBytes, &bytes, &why);
    if (loaded_) {
        Browser->setHtml(QString::fromUtf8(bytes));
        return;
    }
    const QString file = QDir::toNativeSeparators(page_);
    Browser->setPlainText(tr("找不到說明網頁「%1」。").arg(file) + QLatin1Char('\n') + why);
}

void HelpWindow::FollowLink(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        Browser->scrollToAnchor(link.fragment());
    else if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(link);
}

}  // namespace tolvan
