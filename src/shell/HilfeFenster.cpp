/*
 * Runs the program's one help window and routes F1 to it. InstallHelp records the owner, installs
 * an application-wide key filter and sets the help callback used by the edit windows. Both the
 * filter and the callback walk outwards from a widget to collect object names and a module number,
 * ask HelpPageFor for the page, and call ShowHelp. ShowHelp keeps the window in a static QPointer,
 * creates it on first use, moves it under an active modal dialog, and then loads the page. Inside
 * the window the browser enables the back and forward buttons, and the contents list follows the
 * shown page by file name.
 */
#include "shell/HilfeFenster.h"

#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "records/StdEdtWin.h"
#include "records/StdGridWin.h"
#include "shell/Hilfe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Section of the window-position settings under which the help window's geometry is saved and
// restored.
const QString PositionSection = QStringLiteral("FHilfe_STD");

// A window of its own that stays in front of the window that owns it, so
// that it is not lost behind the maximised main window.
constexpr Qt::WindowFlags HelpWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// Function-local static. The QPointer becomes null when the window is deleted on close, so the
// next ShowHelp creates a new one.
QPointer<TFHilfe>& Window()
{
    static QPointer<TFHilfe> window;
    return window;
}

// Set by InstallHelp. Until then it is null, and a help window opened outside a modal dialog gets
// no owner.
QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> main;
    return main;
}

// Makes a flat tool button with text beside a standard icon from the parent's style; the caption
// goes through Translate.
QToolButton* Button(const char* name, const char* caption, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(Translate(QString::fromUtf8(caption)));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// The object names from the widget out to its window and the windows that
// own it, and the module number of the first browse or edit window met.
QString PageOfWidget(QWidget* widget)
{
    // Names are collected innermost first, so the focused widget's own page beats that of its
    // window. Widgets without an object name add nothing.
    QStringList names;
    int moduleNumber = 0;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            names << w->objectName();
        // Once a module number is found, outer widgets still add their names but cannot change the
        // number.
        if (moduleNumber != 0)
            continue;
        if (const auto* browse = qobject_cast<const TF*>(w))
            moduleNumber = browse->ModuleNumber();
        else if (const auto* edit = qobject_cast<const TFStdEdt*>(w))
            moduleNumber = edit->ModuleNumber();
    }
    return HelpPageFor(names, moduleNumber);
}

// Parented to the main window, so the application filter lives exactly as long as that window.
class HelpKey : public QObject {
public:
    explicit HelpKey(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Key events pass the window system's window first and then the
        // widget with the focus: the widget tells whose page it is.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain F1 is handled. F1 with any modifier, including Shift+F1, passes on unchanged.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        ShowHelp(PageOfWidget(static_cast<QWidget*>(watched)));
        // Returning true consumes the key, so the widget itself never gets this F1 as well.
        return true;
    }
};

} // namespace

// Builds a row of buttons above a splitter that holds the contents list and the browser, then
// fills the contents and sizes the window from them.
TFHilfe::TFHilfe(QWidget* parent)
    : QWidget(parent, HelpWindowFlags)
{
    setObjectName(QStringLiteral("FHilfe"));
    setWindowTitle(Translate(QStringLiteral("Hilfe")));
    // Closing deletes the window, which clears the static QPointer that ShowHelp checks.
    setAttribute(Qt::WA_DeleteOnClose);

    BtnZurueck = Button("BtnZurueck", "Zurück", QStyle::SP_ArrowBack, this);
    BtnVorwaerts = Button("BtnVorwaerts", "Vorwärts", QStyle::SP_ArrowForward, this);
    BtnInhalt = Button("BtnInhalt", "Inhalt", QStyle::SP_FileDialogContentsView, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnZurueck);
    buttons->addWidget(BtnVorwaerts);
    buttons->addWidget(BtnInhalt);
    buttons->addStretch(1);

    LBInhalt = new QListWidget;
    LBInhalt->setObjectName(QStringLiteral("LBInhalt"));
    TBHilfe = new QTextBrowser;
    TBHilfe->setObjectName(QStringLiteral("TBHilfe"));
    TBHilfe->setOpenExternalLinks(true);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(LBInhalt);
    splitter->addWidget(TBHilfe);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    // Both buttons start disabled. The browser's backwardAvailable and forwardAvailable signals
    // switch them on once it has history.
    BtnZurueck->setEnabled(false);
    BtnVorwaerts->setEnabled(false);
    connect(BtnZurueck, &QToolButton::clicked, TBHilfe, &QTextBrowser::backward);
    connect(BtnVorwaerts, &QToolButton::clicked, TBHilfe, &QTextBrowser::forward);
    connect(TBHilfe, &QTextBrowser::backwardAvailable, BtnZurueck, &QWidget::setEnabled);
    connect(TBHilfe, &QTextBrowser::forwardAvailable, BtnVorwaerts, &QWidget::setEnabled);
    connect(BtnInhalt, &QToolButton::clicked, this, [this] { ShowPage(HelpContentsPage); });
    // Each list entry stores its page name in Qt::UserRole, as set by FillContents. Both a click
    // and an activation open that page.
    connect(LBInhalt, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(LBInhalt, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    // The page shown is marked in the contents.
    connect(TBHilfe, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
        // Matching is by file name only, ignoring case, so every section of a page marks the same
        // entry.
        const QString file = source.fileName();
        for (int i = 0; i < LBInhalt->count(); ++i) {
            if (QUrl(LBInhalt->item(i)->data(Qt::UserRole).toString()).fileName().compare(file, Qt::CaseInsensitive) == 0) {
                // The list's signals are blocked while its current row is set.
                const QSignalBlocker block(LBInhalt);
                LBInhalt->setCurrentRow(i);
                return;
            }
        }
        // A page with no contents entry leaves nothing marked.
        LBInhalt->clearSelection();
    });

    // The list must be filled first, because the width computed below comes from its entries.
    FillContents();
    // The contents as wide as their longest entry.
    const int contentsWidth = LBInhalt->sizeHintForColumn(0) + 2 * LBInhalt->frameWidth() + 24;
    splitter->setSizes({contentsWidth, 600});
    resize(contentsWidth + 640, 600);
    // Runs after the default size is set, so a saved position overrides it.
    RestoreWindowPosition(IniFiles().Fenster, *this, PositionSection);
}

void TFHilfe::FillContents()
{
    // The entries are the links of the contents page, in its order.
    QFile file(HelpPageUrl(HelpContentsPage).toLocalFile());
    // Without a readable contents page the list just stays empty.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextDocument contents;
    contents.setHtml(QString::fromUtf8(file.readAll()));
    for (QTextBlock block = contents.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            // Links that contain ":" carry a scheme (an external address), so only relative help
            // pages become entries.
            if (!fragment.isValid() || href.isEmpty() || href.contains(QLatin1Char(':')))
                continue;
            // The trimmed link text is the caption. The href, which may include a section, is what
            // ShowPage later receives.
            auto* item = new QListWidgetItem(fragment.text().trimmed(), LBInhalt);
            item->setData(Qt::UserRole, href);
        }
    }
}

bool TFHilfe::ShowPage(const QString& page)
{
    const QUrl url = HelpPageUrl(page);
    // The file is checked before loading, so a missing page gives a message instead of an empty
    // browser.
    if (!QFileInfo::exists(url.toLocalFile())) {
        ShowInfo(QStringLiteral("Die Hilfeseite wurde nicht gefunden: ") + url.toLocalFile());
        return false;
    }
    TBHilfe->setSource(url);
    return true;
}

void TFHilfe::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// The position is saved on every close, and the window is then deleted.
void TFHilfe::closeEvent(QCloseEvent* event)
{
    SaveWindowPosition(IniFiles().Fenster, *this, PositionSection);
    QWidget::closeEvent(event);
}

void ShowHelp(const QString& page)
{
    QPointer<TFHilfe>& window = Window();
    // A window blocked by a modal dialog cannot be used: beside a modal
    // dialog the help window is a window of that dialog.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : MainWindow().data();
    // setParent also hides the widget and can move it, so the geometry is saved and put back; show
    // below makes it visible again.
    if (window && window->parentWidget() != owner) {
        const QRect geometry = window->geometry();
        window->setParent(owner, HelpWindowFlags);
        window->setGeometry(geometry);
    }
    if (!window)
        window = new TFHilfe(owner);
    // On a missing page the function returns before show, so a window created just now stays
    // hidden.
    if (!window->ShowPage(page))
        return;
    if (window->isMinimized())
        window->showNormal();
    // Shown, raised and activated in turn, so an existing window behind others comes to the front
    // with the focus.
    window->show();
    window->raise();
    window->activateWindow();
}

// Null when no help window is open.
TFHilfe* HelpWindow() { return Window(); }

void InstallHelp(QWidget* mainWindow)
{
    MainWindow() = mainWindow;
    // Owned by the main window, so it is deleted with it.
    new HelpKey(mainWindow);
    // The callback derives the page from the given window exactly as F1 does.
    TF::ExternalDialogs().help = [](QWidget& window) { ShowHelp(PageOfWidget(&window)); };
}
