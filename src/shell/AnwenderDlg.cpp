#include "shell/AnwenderDlg.h"

#include "base/Directories.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "shell/AnwenderVerwaltung.h"
#include "shell/Projekte.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(Translate(QString::fromUtf8(text)), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

QListWidget* List(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromUtf8(name));
    return list;
}

// Typed letters become upper case, as the password column takes them.
QLineEdit* PasswordField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(25);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
    return edit;
}

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(Translate(QString::fromUtf8(text)), parent); }

void CheckAll(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Checked);
}

} // namespace

TFAnwenderDlg::TFAnwenderDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAnwenderDlg"));
    setWindowTitle(Translate(QStringLiteral("Anwenderverwaltung")));
    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    Seiten->addWidget(BuildUserPage());
    Seiten->addWidget(BuildProfilePage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Seiten);

    LoadUsers(-1);
    SetEditing(false);
    resize(sizeHint());
    RestoreWindowPosition(IniFiles().Fenster, *this, QStringLiteral("FAnwenderDlg_STD"));
}

QWidget* TFAnwenderDlg::BuildUserPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabAnwenderverwaltung"));
    DBGAnwender = new QTableWidget(0, 1, page);
    DBGAnwender->setObjectName(QStringLiteral("DBGAnwender"));
    DBGAnwender->setHorizontalHeaderLabels({Translate(QStringLiteral("Name"))});
    DBGAnwender->horizontalHeader()->setStretchLastSection(true);
    DBGAnwender->verticalHeader()->hide();
    DBGAnwender->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGAnwender->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGAnwender->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGAnwender->setMinimumWidth(180);

    EdtName = new QLineEdit(page);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(25);
    EdtPasswort = PasswordField(page, "EdtPasswort");
    EdtBestaetigen = PasswordField(page, "EdtBestaetigen");
    cmbGruppe = new QComboBox(page);
    cmbGruppe->setObjectName(QStringLiteral("cmbGruppe"));
    for (const QString& group : AnwenderGruppen())
        cmbGruppe->addItem(Translate(group));
    auto* form = new QFormLayout;
    form->addRow(Caption("Name", page), EdtName);
    form->addRow(Caption("Passwort", page), EdtPasswort);
    form->addRow(Caption("Passwort bestätigen", page), EdtBestaetigen);
    form->addRow(Caption("Gruppe", page), cmbGruppe);

    BitBtnNeu = Button(page, "BitBtnNeu", "&neuer Anwender");
    BitBtnAendern = Button(page, "BitBtnAendern", "Anwen&derdaten ändern");
    BitBtnUebernehmen = Button(page, "BitBtnUebernehmen", "üb&ernehmen");
    BitBtnVerwerfen = Button(page, "BitBtnVerwerfen", "&verwerfen");
    BitBtnLoeschen = Button(page, "BitBtnLoeschen", "Anwender &löschen");
    BitBtnProfil = Button(page, "BitBtnProfil", "Anwender&profil ubernehmen");
    BitBtnEnde = Button(page, "BitBtnEnde", "&Ende");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtnNeu, BitBtnAendern, BitBtnUebernehmen, BitBtnVerwerfen, BitBtnLoeschen, BitBtnProfil})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtnEnde);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(DBGAnwender, 1);
    layout->addLayout(right, 2);
    layout->addLayout(buttons);

    connect(DBGAnwender, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_editing)
            ShowCurrent();
    });
    connect(BitBtnNeu, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnNeuClick);
    connect(BitBtnAendern, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnAendernClick);
    connect(BitBtnUebernehmen, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnUebernehmenClick);
    connect(BitBtnVerwerfen, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnVerwerfenClick);
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnLoeschenClick);
    connect(BitBtnProfil, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnProfilClick);
    connect(BitBtnEnde, &QPushButton::clicked, this, &QDialog::accept);
    return page;
}

QWidget* TFAnwenderDlg::BuildProfilePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabProfil"));
    LabNach = new QLabel(page);
    LabNach->setObjectName(QStringLiteral("LabNach"));
    LabNach->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LstVonAnwender = List(page, "LstVonAnwender");
    LstAusProjekt = List(page, "LstAusProjekt");
    clbProjekte = List(page, "clbProjekte");
    clbProfilgruppen = List(page, "clbProfilgruppen");
    BitBtnAlleGruppen = Button(page, "BitBtnAlleGruppen", "alle Profilgruppen markieren");
    BitBtnAlleProjekte = Button(page, "BitBtnAlleProjekte", "alle Projekte markieren");
    BitBtnProfilUebernehmen = Button(page, "BitBtnProfilUebernehmen", "übernehmen");
    BitBtnProfilAbbrechen = Button(page, "BitBtnProfilAbbrechen", "Abbrechen");

    auto* grid = new QGridLayout;
    grid->addWidget(Caption("Profil übernehmen von", page), 0, 0);
    grid->addWidget(Caption("aus Projekt", page), 0, 1);
    grid->addWidget(LstVonAnwender, 1, 0);
    grid->addWidget(LstAusProjekt, 1, 1);
    grid->addWidget(Caption("Profilgruppen", page), 2, 0);
    grid->addWidget(Caption("und zwar für die Projekte :", page), 2, 1);
    grid->addWidget(clbProfilgruppen, 3, 0);
    grid->addWidget(clbProjekte, 3, 1);
    grid->addWidget(BitBtnAlleGruppen, 4, 0);
    grid->addWidget(BitBtnAlleProjekte, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnProfilUebernehmen);
    buttons->addWidget(BitBtnProfilAbbrechen);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(LabNach);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(BitBtnAlleGruppen, &QPushButton::clicked, this, [this] { CheckAll(clbProfilgruppen); });
    connect(BitBtnAlleProjekte, &QPushButton::clicked, this, [this] { CheckAll(clbProjekte); });
    connect(BitBtnProfilUebernehmen, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnProfilUebernehmenClick);
    connect(BitBtnProfilAbbrechen, &QPushButton::clicked, this, &TFAnwenderDlg::BitBtnProfilAbbrechenClick);
    return page;
}

void TFAnwenderDlg::LoadUsers(int selectId)
{
    {
        RegistryConnection registry;
        m_users = DMAnwender().Users();
    }
    DBGAnwender->setRowCount(int(m_users.size()));
    int current = m_users.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_users.size(); ++i) {
        DBGAnwender->setItem(i, 0, new QTableWidgetItem(m_users[i].name));
        if (m_users[i].id == selectId)
            current = i;
    }
    DBGAnwender->setCurrentCell(current, 0);
    ShowCurrent();
}

// The fields show the current row; the password fields hold the stored,
// scrambled password, so both are typed again whenever a row is saved.
void TFAnwenderDlg::ShowCurrent()
{
    const int row = DBGAnwender->currentRow();
    const AnwenderRow user = row >= 0 && row < m_users.size() ? m_users[row] : AnwenderRow{};
    EdtName->setText(user.name);
    EdtPasswort->setText(user.passwort);
    EdtBestaetigen->clear();
    cmbGruppe->setCurrentIndex(qBound(0, user.gruppe, cmbGruppe->count() - 1));
}

void TFAnwenderDlg::SetEditing(bool editing)
{
    m_editing = editing;
    if (!editing)
        m_appending = false;
    for (QWidget* field : std::initializer_list<QWidget*>{EdtName, EdtPasswort, EdtBestaetigen, cmbGruppe})
        field->setEnabled(editing);
    BitBtnUebernehmen->setEnabled(editing);
    BitBtnVerwerfen->setEnabled(editing);
    const bool hasRow = DBGAnwender->currentRow() >= 0;
    BitBtnNeu->setEnabled(!editing);
    BitBtnAendern->setEnabled(!editing && hasRow);
    BitBtnLoeschen->setEnabled(!editing && hasRow);
    BitBtnProfil->setEnabled(!editing && hasRow);
    DBGAnwender->setEnabled(!editing);
}

void TFAnwenderDlg::BitBtnNeuClick()
{
    SetEditing(true);
    m_appending = true;
    EdtName->clear();
    EdtPasswort->clear();
    EdtBestaetigen->clear();
    cmbGruppe->setCurrentIndex(1);
    EdtName->setFocus();
}

void TFAnwenderDlg::BitBtnAendernClick()
{
    if (DBGAnwender->currentRow() < 0)
        return;
    SetEditing(true);
    EdtName->setFocus();
}

void TFAnwenderDlg::BitBtnUebernehmenClick()
{
    if (!m_editing)
        return;
    AnwenderRow row;
    if (!m_appending)
        row = m_users.value(DBGAnwender->currentRow());
    row.name = EdtName->text();
    row.gruppe = cmbGruppe->currentIndex();
    if (!SaveUser(row, EdtPasswort->text(), EdtBestaetigen->text()))
        return;
    SetEditing(false);
    LoadUsers(row.id);
    SetEditing(false);
}

void TFAnwenderDlg::BitBtnVerwerfenClick()
{
    SetEditing(false);
    ShowCurrent();
}

void TFAnwenderDlg::BitBtnLoeschenClick()
{
    const int row = DBGAnwender->currentRow();
    if (row < 0 || !DeleteUserAsked(m_users[row].id))
        return;
    LoadUsers(-1);
    SetEditing(false);
}

void TFAnwenderDlg::BitBtnProfilClick()
{
    const int row = DBGAnwender->currentRow();
    if (row < 0)
        return;
    LabNach->setText(Translate(QStringLiteral("nach: ")) + m_users[row].name);
    LstVonAnwender->clear();
    for (const AnwenderRow& user : m_users)
        LstVonAnwender->addItem(user.name);
    QList<ProjektRow> projects;
    {
        RegistryConnection registry;
        projects = DMAnwender().VisibleProjects(true);
    }
    LstAusProjekt->clear();
    clbProjekte->clear();
    for (const ProjektRow& project : projects) {
        LstAusProjekt->addItem(project.name);
        clbProjekte->addItem(project.name);
        clbProjekte->item(clbProjekte->count() - 1)->setCheckState(Qt::Unchecked);
    }
    clbProfilgruppen->clear();
    for (const ProfilGruppe& group : ProfilGruppen()) {
        clbProfilgruppen->addItem(Translate(group.caption));
        clbProfilgruppen->item(clbProfilgruppen->count() - 1)->setCheckState(Qt::Unchecked);
    }
    Seiten->setCurrentIndex(1);
}

void TFAnwenderDlg::BitBtnProfilUebernehmenClick()
{
    ProfilKopie kopie;
    kopie.targetUser = m_users.value(DBGAnwender->currentRow()).name;
    if (LstVonAnwender->currentItem() && LstVonAnwender->currentItem()->isSelected())
        kopie.sourceUser = LstVonAnwender->currentItem()->text();
    if (LstAusProjekt->currentItem() && LstAusProjekt->currentItem()->isSelected())
        kopie.sourceProject = LstAusProjekt->currentItem()->text();
    for (int i = 0; i < clbProjekte->count(); ++i) {
        if (clbProjekte->item(i)->checkState() == Qt::Checked)
            kopie.targetProjects << clbProjekte->item(i)->text();
    }
    for (int i = 0; i < clbProfilgruppen->count(); ++i) {
        if (clbProfilgruppen->item(i)->checkState() == Qt::Checked)
            kopie.groups << i;
    }
    if (CopyProfile(kopie, LstVonAnwender->count()))
        Seiten->setCurrentIndex(0);
}

void TFAnwenderDlg::BitBtnProfilAbbrechenClick() { Seiten->setCurrentIndex(0); }
