/*
 * Shows the photo of the current observation of the TV observations query in one tool window, with
 * its code text, distance and remark. At most one window exists: DigiFotoOeffnen reuses the one
 * held in a QPointer, which becomes null once the window deletes itself on close. The constructor
 * hooks the module's observation-change callback to ZeigeEreignis and the destructor unhooks it,
 * so any move of the observation query, including the step buttons' moves through FotoSchritt,
 * refreshes the window.
 */
#include "inspection/DigiFoto.h"

#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "inspection/BefahrungTexte.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/FotoAnzeige.h"
#include "inspection/FotoDatei.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

QPointer<TFDigiFoto>& Fenster()
{
    // A QPointer rather than a raw pointer so it reads null after the window is deleted.
    static QPointer<TFDigiFoto> window;
    return window;
}

const QString Section = QStringLiteral("DIGIFOTO");

QPushButton* Knopf(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(Translate(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TFDigiFoto::TFDigiFoto(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FDigiFoto"));
    // Closing deletes the window, which in turn clears the module callback and nulls the QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Translate(QStringLiteral("digitale Fotos")));
    auto* layout = new QGridLayout(this);
    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->setReadOnly(true);
    MemoText->setMaximumHeight(48);
    EdtAnmerkung = new QLineEdit(this);
    EdtAnmerkung->setObjectName(QStringLiteral("EdtAnmerkung"));
    EdtAnmerkung->setReadOnly(true);
    ImgFoto = new TFotoAnsicht(this);
    auto* knoepfe = new QVBoxLayout;
    BitBtnErstes = Knopf("BitBtnErstes", QStringLiteral("erstes Foto dieser Befahrung zeigen"), this);
    BitBtnVorheriges = Knopf("BitBtnVorheriges", QStringLiteral("zum vorherigen Ereignis mit einem digitalen Foto"), this);
    BitBtnNaechstes = Knopf("BitBtnNaechstes", QStringLiteral("zum nächste Ereignis mit einem digitalen Foto"), this);
    auto* drucken = Knopf("BitBtnDrucken", QStringLiteral("drucken"), this);
    auto* kopieren = Knopf("BitBtnKopieren", QStringLiteral("in die Zwischenablage kopieren"), this);
    auto* schliessen = Knopf("BitBtnSchliessen", QStringLiteral("&Schließen"), this);
    for (QPushButton* b : {BitBtnErstes, BitBtnVorheriges, BitBtnNaechstes, drucken, kopieren})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen);
    layout->addWidget(MemoText, 0, 0);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Anmerkung:")), this), 1, 0);
    layout->addWidget(EdtAnmerkung, 2, 0);
    // The photo view's error label sits above the picture, in the same column.
    layout->addWidget(ImgFoto->LabFehler, 3, 0);
    layout->addWidget(ImgFoto, 4, 0);
    layout->addLayout(knoepfe, 0, 1, 5, 1);
    layout->setRowStretch(4, 1);

    connect(BitBtnErstes, &QPushButton::clicked, this, [this] { Schritt(int(TFotoSchritt::Erstes)); });
    connect(BitBtnVorheriges, &QPushButton::clicked, this, [this] { Schritt(int(TFotoSchritt::Vorheriges)); });
    connect(BitBtnNaechstes, &QPushButton::clicked, this, [this] { Schritt(int(TFotoSchritt::Naechstes)); });
    connect(drucken, &QPushButton::clicked, this, [this] { BitBtnDruckenClick(); });
    connect(kopieren, &QPushButton::clicked, this, [this] { ImgFoto->Kopieren(); });
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);

    // A default geometry first, so a missing saved position still leaves a usable window.
    setGeometry(4, 7, 560, 129);
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
    // The lambda goes through DigiFoto() rather than capturing this, so it does nothing if called
    // after the window is gone.
    DMBefahrung().TVEreignisGeaendert = [] {
        if (DigiFoto())
            DigiFoto()->ZeigeEreignis();
    };
    // Fills the window at once from the query's current row instead of waiting for the next
    // change.
    ZeigeEreignis();
}

// Unhooks the callback so the module does not call into a deleted window.
TFDigiFoto::~TFDigiFoto() { DMBefahrung().TVEreignisGeaendert = nullptr; }

void TFDigiFoto::ZeigeEreignis()
{
    const TQuery& e = DMBefahrung().QryTVEreignis;
    MemoText->clear();
    EdtAnmerkung->clear();
    // With no open query or no row the texts stay cleared, and Zeige still gets the query so the
    // photo view can update too.
    if (e.Active() && !e.IsEmpty()) {
        const auto text = [&](const char* feld) { return e.FieldByName(QString::fromLatin1(feld)).AsString(); };
        MemoText->setPlainText(FotoTitel(text("KURZELBER").trimmed(), e.FieldByName(QStringLiteral("ENTF_SCHO")).AsFloat(),
                                         LangtextBerOf(DMBefahrung().QryTVEreignis)));
        EdtAnmerkung->setText(text("ANMERKUNG").trimmed());
    }
    ImgFoto->Zeige(e);
}

void TFDigiFoto::Schritt(int schritt)
{
    // A beep tells the user there was no photo to step to.
    if (!FotoSchritt(DMBefahrung().QryTVEreignis, TFotoSchritt(schritt)))
        QApplication::beep();
}

void TFDigiFoto::BitBtnDruckenClick()
{
    // Nothing is printed, and no dialog shown, when no image is loaded.
    if (ImgFoto->Bild().isNull())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    WaitOpen(QStringLiteral("bitte warten..."));
    WaitText(QStringLiteral("Das Foto wird gedruckt..."));
    const TQuery& e = DMBefahrung().QryTVEreignis;
    // Printed are the distance, the code as seen in the run's direction, its long text and the
    // remark as shown in the window.
    PrintPhoto(printer, ImgFoto->Bild(),
               {e.FieldByName(QStringLiteral("ENTF_SCHO")).AsString(), e.FieldByName(QStringLiteral("KURZELBER")).AsString().trimmed(),
                LangtextBerOf(DMBefahrung().QryTVEreignis), EdtAnmerkung->text()});
    WaitClose();
    ShowStatus(QStringLiteral("Drucken fertig."), 0);
}

void TFDigiFoto::closeEvent(QCloseEvent* event)
{
    // The position is saved on every close, before the window is deleted.
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    event->accept();
}

TFDigiFoto* DigiFotoOeffnen(QWidget* parent)
{
    // An existing window is restored from minimised and brought to the front instead of creating a
    // second one.
    if (TFDigiFoto* window = DigiFoto()) {
        window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    Fenster() = new TFDigiFoto(parent);
    Fenster()->show();
    return Fenster();
}

TFDigiFoto* DigiFoto() { return Fenster().data(); }
