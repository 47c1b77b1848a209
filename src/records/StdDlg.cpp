/*
 * Message and yes/no dialogs built on TFStdDlgBase. The base shows read-only text beside a drawn
 * icon, sizes itself to the text and stacks nested messages. It also offers a context menu for
 * font, copy, save, print and reminder timing, and beeps by timer until the text is clicked or the
 * dialog closes. TFStdDlg adds an OK button and TFStdDlgJN adds Ja and Nein; StdDlgShowInfo and
 * StdDlgAskYesNo run one modally over the active window. g_depth and g_open are raised in each
 * constructor and lowered in each destructor, and placement depends on them. Settings are read per
 * kind in the constructor and written in done.
 */
#include "records/StdDlg.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Messages.h"
#include "base/ScreenPlacement.h"
#include "base/SettingsFiles.h"
#include "base/TextFiles.h"
#include "base/WidgetSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The count of live message dialogs; each dialog keeps its value at construction in m_level, which
// done uses to remove its nesting shift.
int g_depth = 0;
// The message dialogs open at the moment, the outermost first.
QList<const QWidget*> g_open;

// Draws a filled circle with "?" for a question or "i" for information; the glyph is 62% of the
// size in pixels.
QPixmap Picture(bool question, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = question ? QColor(0x2f, 0x6f, 0xb3) : QColor(0x2e, 0x8b, 0x57);
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(140), 1));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(int(size * 0.62));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, question ? QStringLiteral("?") : QStringLiteral("i"));
    return pixmap;
}

// CRLF becomes LF for display; SaveTo turns LF back into CRLF.
QString Shown(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

} // namespace

TFStdDlgBase::TFStdDlgBase(bool question, QWidget* parent) : QDialog(parent), m_question(question)
{
    // Registered before the layout, so the FitToText call in this constructor already finds the
    // dialog in g_open.
    m_level = ++g_depth;
    g_open.append(this);
    setWindowTitle(question ? QStringLiteral("Frage") : QStringLiteral("Information"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(40, 40);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(Picture(question, 40));
    top->addWidget(Image1, 0, Qt::AlignTop);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setFrameShape(QFrame::NoFrame);
    // The edit's own context menu is replaced by PopupMenu, which the lambda below opens at the
    // click position.
    Memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both scroll bars start off; UpdateScrollBar switches the vertical one on when the text is
    // taller than the memo.
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter on the viewport catches clicks into the text, which restart the reminder.
    Memo->viewport()->installEventFilter(this);
    QPalette p = Memo->palette();
    // The memo takes the window's colour as its background, so the text reads like a label.
    p.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo->setPalette(p);
    top->addWidget(Memo, 1);
    layout->addLayout(top, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addAction(Translate(QStringLiteral("Schriftart")), this, &TFStdDlgBase::Schriftart);
    PopupMenu->addAction(Translate(QStringLiteral("in die Zwischenablage kopieren")), this,
                         &TFStdDlgBase::InZwischenablage);
    PopupMenu->addAction(Translate(QStringLiteral("Speichern unter")), this, &TFStdDlgBase::SpeichernUnter);
    PopupMenu->addAction(Translate(QStringLiteral("Drucken")), this, &TFStdDlgBase::Drucken);
    QMenu* sound = PopupMenu->addMenu(Translate(QStringLiteral("Sound")));
    sound->addAction(Translate(QStringLiteral("Wartezeit")), this, &TFStdDlgBase::Wartezeit);
    sound->addAction(Translate(QStringLiteral("Intervall")), this, &TFStdDlgBase::Intervall);
    connect(Memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->exec(Memo->mapToGlobal(pos)); });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerSound"));
    connect(m_timer, &QTimer::timeout, this, &TFStdDlgBase::Remind);

    m_settings = ReadStdDlgSettings(question);
    TextToFont(m_settings.font, m_font);
    ApplyFont();
    WindowPlacement saved;
    RestoreWindowPosition(IniFiles().Optionen, saved, StdDlgSection(question));
    // A centred placement keeps m_savedPlace empty, and FitToText then hands PlaceWindow no
    // rectangle.
    if (!saved.centre)
        m_savedPlace = QPoint(saved.x, saved.y);
    FitToText();
}

TFStdDlgBase::~TFStdDlgBase()
{
    // Undoes the constructor's bookkeeping; removeOne keeps the others in order even if dialogs
    // close out of order.
    --g_depth;
    g_open.removeOne(this);
}

int TFStdDlgBase::Depth() { return g_depth; }

void TFStdDlgBase::SetText(const QString& text)
{
    Memo->setPlainText(Shown(text));
    FitToText();
}

void TFStdDlgBase::FitToText()
{
    constexpr int kMinimumWidth = 420;
    constexpr int kMinimumHeight = 170;
    const QScreen* shownOn = screen();
    // A 1280×800 area stands in when the dialog has no screen yet.
    const QRect area = shownOn ? shownOn->availableGeometry() : QRect(0, 0, 1280, 800);

    // A separate document measures the text in the memo's font and margin without changing the
    // memo's own layout.
    QTextDocument text;
    text.setDefaultFont(Memo->font());
    text.setDocumentMargin(Memo->document()->documentMargin());
    text.setPlainText(Memo->toPlainText());
    // idealWidth is the widest unwrapped line; the frame is added on both sides plus 4 pixels.
    const int widest = qCeil(text.idealWidth()) + 2 * Memo->frameWidth() + 4;
    // The width is capped at 3/5 of the screen, for example 1152 on a 1920-pixel screen. The text
    // is then rewrapped at that width to get its height, which is capped at 3/5 of the screen
    // height.
    const int memoWidth = qMin(widest, area.width() * 3 / 5);
    text.setTextWidth(memoWidth);
    const int memoHeight = qMin(qCeil(text.size().height()) + 2 * Memo->frameWidth() + 4, area.height() * 3 / 5);

    // The memo minimum is raised only so that sizeHint includes the text, then reset so it does
    // not pin the dialog's size.
    Memo->setMinimumSize(memoWidth, memoHeight);
    const QSize fitted = sizeHint().expandedTo(QSize(kMinimumWidth, kMinimumHeight));
    Memo->setMinimumSize(0, 0);
    resize(fitted);

    // A message shown while another is open stands 10 pixels right of and
    // below that one; the outermost at its saved place or centred.
    const qsizetype index = g_open.indexOf(this);
    // A nested dialog is placed from the top-left of the dialog opened just before it.
    if (index > 0) {
        const QPoint shift(NestingOffset(2), NestingOffset(2));
        PlaceWindow(*this, QRect(g_open.at(index - 1)->geometry().topLeft() + shift, fitted));
    } else {
        PlaceWindow(*this, m_savedPlace ? std::optional<QRect>(QRect(*m_savedPlace, fitted)) : std::nullopt);
    }
    // Checked after the resize, because the decision compares against the memo's new height.
    UpdateScrollBar();
}

QString TFStdDlgBase::Text() const { return Memo->toPlainText(); }

void TFStdDlgBase::ApplyFont()
{
    Memo->setFont(ToQFont(m_font));
    QPalette p = Memo->palette();
    p.setColor(QPalette::Text, ColorFromNumber(m_font.colour, p));
    Memo->setPalette(p);
    UpdateScrollBar();
}

void TFStdDlgBase::UpdateScrollBar()
{
    // An estimate: the line count times the font height plus 3 pixels. For example, 10 lines at 16
    // pixels need 190 pixels; a memo 170 pixels high gets the bar.
    const int lines = Memo->document()->lineCount();
    const int needed = lines * (QFontMetrics(Memo->font()).height() + 3);
    Memo->setVerticalScrollBarPolicy(needed > Memo->height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TFStdDlgBase::showEvent(QShowEvent* event)
{
    // Runs after the base, so the scroll bar check uses the real shown height; the reminder counts
    // from the moment of showing.
    QDialog::showEvent(event);
    UpdateScrollBar();
    StartReminder();
}

void TFStdDlgBase::StartReminder()
{
    // The timer is stopped first, so every call restarts the waiting time; a first delay of 0 or
    // less means no reminder.
    const int first = FirstReminderMs(m_settings.wartezeit);
    m_timer->stop();
    if (first > 0) {
        // The first reminder fires once after the wait; Remind then switches the timer to
        // repeating.
        m_timer->setSingleShot(true);
        m_timer->start(first);
    }
}

void TFStdDlgBase::Remind()
{
    // The picture shrinks while the reminder sounds; no sound file can be
    // played here, the system's bell stands in for it.
    Image1->setPixmap(Picture(m_question, 20));
    QApplication::beep();
    Image1->setPixmap(Picture(m_question, 40));
    // From here on the bell repeats at the interval until a click in the text restarts the wait or
    // done stops the timer.
    m_timer->setSingleShot(false);
    m_timer->start(ReminderIntervalMs(m_settings.intervall));
}

bool TFStdDlgBase::eventFilter(QObject* watched, QEvent* event)
{
    // A click restarts the waiting time rather than ending the reminders.
    if (watched == Memo->viewport() && event->type() == QEvent::MouseButtonPress)
        StartReminder();
    return QDialog::eventFilter(watched, event);
}

void TFStdDlgBase::Schriftart()
{
    bool ok = false;
    // Cancelling the font dialog keeps the current font.
    const QFont font = QFontDialog::getFont(&ok, Memo->font(), this);
    if (!ok)
        return;
    // The colour is kept from the old settings, since the font dialog does not choose one.
    m_font = FromQFont(font, m_font.colour);
    ApplyFont();
}

void TFStdDlgBase::InZwischenablage() { QApplication::clipboard()->setText(Text()); }

void TFStdDlgBase::SpeichernUnter()
{
    QString name;
    // Offers the next free numbered file name with prefix DlgJN_ or Dlg_ in the user's documents;
    // if none is found, the directory itself is offered.
    if (!GetNewFileNumber(Dirs().UserDocumentsDir, m_question ? QStringLiteral("DlgJN_") : QStringLiteral("Dlg_"),
                          QStringLiteral("TXT"), name))
        name = Dirs().UserDocumentsDir;
    const QString file =
        QFileDialog::getSaveFileName(this, Translate(QStringLiteral("Speichern des Meldungstextes")), name,
                                     Translate(QStringLiteral("Textdateien (*.TXT);;Alle Dateien (*)")));
    if (file.isEmpty())
        return;
    // A name entered without a suffix gets ".TXT".
    SaveTo(QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".TXT") : file);
}

void TFStdDlgBase::SaveTo(const QString& file)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
    // unchanged.
    QSaveFile out(file);
    // Written as UTF-8 with CRLF line ends and one trailing CRLF.
    const QByteArray bytes = Text().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8() + "\r\n";
    // A short write counts as a failure, the same as a failed open or commit.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        ShowInfo(Translate(QStringLiteral("Fehler beim Schreiben: ")) + out.errorString());
        return;
    }
    ShowInfo(Translate(QStringLiteral("Datei erstellt: ")) + file);
}

void TFStdDlgBase::Drucken()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    painter.setFont(Memo->font());
    // drawText places the baseline at y, so the first line starts one line height down; a new page
    // begins when y passes the viewport height.
    const int lineHeight = painter.fontMetrics().height();
    int y = lineHeight;
    for (const QString& line : Text().split(QLatin1Char('\n'))) {
        if (y > painter.viewport().height()) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
}

void TFStdDlgBase::Wartezeit()
{
    bool ok = false;
    // Accepts 0 to 1000 minutes; the new wait applies at once, because the reminder is restarted.
    const int minutes = QInputDialog::getInt(this, Translate(QStringLiteral("Wartezeit")),
                                             Translate(QStringLiteral("Minuten")), m_settings.wartezeit, 0, 1000, 1, &ok);
    if (!ok)
        return;
    m_settings.wartezeit = minutes;
    StartReminder();
}

void TFStdDlgBase::Intervall()
{
    bool ok = false;
    const int value = QInputDialog::getInt(this, Translate(QStringLiteral("Intervall")),
                                           Translate(QStringLiteral("Sekunden")), m_settings.intervall, 0, 3600000, 1,
                                           &ok);
    // The entered seconds are stored as converted by EnteredIntervalMs; the change applies from
    // the next reminder on.
    if (ok)
        m_settings.intervall = EnteredIntervalMs(value);
}

void TFStdDlgBase::done(int result)
{
    // Accept, reject and closing all pass through done, so the timer stops and the settings are
    // saved however the dialog ends.
    m_timer->stop();
    m_settings.font = FontToText(m_font);
    // Only AppError is caught here; other exceptions leave done before the dialog is closed.
    try {
        // The place is kept without this dialog's nesting shift, so that the
        // next message does not open lower.
        WindowPlacement place = PlacementOf(*this);
        const int offset = NestingOffset(m_level);
        place.x -= offset;
        place.y -= offset;
        SaveWindowPosition(IniFiles().Optionen, place, StdDlgSection(m_question));
        WriteStdDlgSettings(m_question, m_settings);
    } catch (const AppError&) {
        // A settings file that cannot be written must not keep the
        // message from closing.
    }
    // The base closes the dialog only after the settings are saved.
    QDialog::done(result);
}

TFStdDlg::TFStdDlg(QWidget* parent) : TFStdDlgBase(false, parent)
{
    setObjectName(QStringLiteral("StdDlg"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // OK is the default, so Enter closes the message.
    BitBtnOK->setDefault(true);
    buttons->addWidget(BitBtnOK);
    buttons->addStretch(1);
    // Appends the buttons below the text in the vertical layout that the base constructor set on
    // the dialog.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TFStdDlgJN::TFStdDlgJN(QWidget* parent) : TFStdDlgBase(true, parent)
{
    setObjectName(QStringLiteral("StdDlgJN"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnJa = new QPushButton(QStringLiteral("&Ja"), this);
    BitBtnJa->setObjectName(QStringLiteral("BitBtnJa"));
    // Ja is the default, so Enter answers yes.
    BitBtnJa->setDefault(true);
    BitBtnNein = new QPushButton(QStringLiteral("&Nein"), this);
    BitBtnNein->setObjectName(QStringLiteral("BitBtnNein"));
    buttons->addWidget(BitBtnJa);
    buttons->addWidget(BitBtnNein);
    buttons->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    connect(BitBtnJa, &QPushButton::clicked, this, &QDialog::accept);
    // Nein rejects, and so do Escape and closing the window, so all three count as no.
    connect(BitBtnNein, &QPushButton::clicked, this, &QDialog::reject);
}

void StdDlgShowInfo(const QString& text)
{
    // If building or showing the dialog throws, a plain message box shows the error text instead.
    try {
        TFStdDlg dlg(QApplication::activeWindow());
        dlg.SetText(text);
        dlg.exec();
    } catch (const std::exception& e) {
        QMessageBox::information(nullptr, QStringLiteral("Information"),
                                 QStringLiteral("Fehler in StdDlg: ") + QString::fromUtf8(e.what()));
    }
}

bool StdDlgAskYesNo(const QString& caption, const QString& text)
{
    try {
        TFStdDlgJN dlg(QApplication::activeWindow());
        // An empty caption falls back to "Frage".
        dlg.setWindowTitle(caption.isEmpty() ? QStringLiteral("Frage") : caption);
        dlg.SetText(text);
        // Only Ja, which accepts, gives true.
        return dlg.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        QMessageBox::information(nullptr, QStringLiteral("Information"),
                                 QStringLiteral("Fehler in StdDlgJN: ") + QString::fromUtf8(e.what()));
        // A dialog that fails counts as the answer no.
        return false;
    }
}
