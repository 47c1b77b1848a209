#include "KleinesNetz.h"

#include "db/SqlFunctions.h"
#include "export/BestandExport.h"
#include "export/GpkgExport.h"
#include "export/GpkgStil.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <optional>

namespace {

struct DatasetSchliessen {
    void operator()(GDALDataset* ds) const { GDALClose(ds); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetSchliessen>;

Dataset Oeffnen(const QString& datei)
{
    return Dataset(GDALDataset::Open(datei.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

// The features of a layer by the value of a text attribute.
std::unique_ptr<OGRFeature> FeatureMit(OGRLayer* layer, const char* feld, const QString& wert)
{
    layer->ResetReading();
    while (OGRFeature* f = layer->GetNextFeature()) {
        std::unique_ptr<OGRFeature> feature(f);
        if (QString::fromUtf8(f->GetFieldAsString(feld)) == wert)
            return feature;
    }
    return nullptr;
}

// The layer names with their feature counts as GDAL's ogrinfo lists them;
// nothing when gdal-bin is not installed.
std::optional<QMap<QString, int>> OgrinfoAnzahlen(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-so"), datei});
    if (!p.waitForStarted(10000))
        return std::nullopt;
    p.waitForFinished(60000);
    QMap<QString, int> anzahlen;
    QString layer;
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (zeile.startsWith(QLatin1String("Layer name: ")))
            layer = zeile.mid(12).trimmed();
        else if (zeile.startsWith(QLatin1String("Feature Count: ")))
            anzahlen[layer] = zeile.mid(15).trimmed().toInt();
    }
    return anzahlen;
}

void Sql(const QString& sql)
{
    TQuery q;
    q.SetSqlText(sql);
    q.ExecSQL();
}

QString ListenName(const QString& tabelle, int id)
{
    QString name;
    GetString(QStringLiteral("DB"), QStringLiteral("SELECT NAME FROM %1 WHERE ID = %2").arg(tabelle).arg(id),
              QStringLiteral("NAME"), name);
    return name.trimmed();
}

// Every section, manhole, connection point and lateral, whatever filter
// an earlier test left in the windows' queries.
TBestandAuswahl AlleObjekte()
{
    TBestandAuswahl a = TBestandAuswahl::AusFenstern();
    a.haltungSql = MitFilter(a.haltungSql, QStringLiteral("H.ID >= 0 AND"));
    a.schachtSql = MitFilter(a.schachtSql, QStringLiteral("S.ID >= 0 AND"));
    a.anschlussPktSql = MitFilter(a.anschlussPktSql, QStringLiteral("AP.ID >= 0 AND"));
    a.leitungSql = MitFilter(a.leitungSql, QStringLiteral("LH.ID >= 0 AND"));
    return a;
}

} // namespace

// The small network with inspection runs: H1 has a rated run attached to
// it (class 3) and a newer one without a rating; H2, which has no
// coordinates, and a lateral have runs that no layer shows.
class GpkgExportTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        netz = KleinesNetzAnlegen();
        Sql(QStringLiteral("INSERT INTO TVBERICHT (ID, NAME, DATUM, BEFART) VALUES (1, 'TV 2023', '12.05.2023', 0)"));
        Sql(QStringLiteral("INSERT INTO TVBERICHT (ID, NAME, DATUM, BEFART) VALUES (2, 'TV 2024', '03.04.2024', 0)"));
        Sql(QStringLiteral("INSERT INTO TVBERICHT (ID, NAME, DATUM, BEFART) VALUES (3, 'Leitungen', '03.04.2024', 1)"));
        Sql(QStringLiteral("INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFRICHTUNG, ZBKLASSE, ZBPRIORI, ZBPUNKTE) "
                           "VALUES (1, 1, %1, 'I', 3, 4, 2500)").arg(netz.h1));
        Sql(QStringLiteral("INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFRICHTUNG) VALUES (2, 2, %1, 'G')").arg(netz.h1));
        Sql(QStringLiteral("INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, ZBKLASSE) VALUES (3, 1, %1, 1)").arg(netz.h2));
        Sql(QStringLiteral("INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, ZBKLASSE) VALUES (4, 3, 1, 5)"));
        Sql(QStringLiteral("UPDATE HALTUNG SET IDBEFAHRUNG = 1 WHERE ID = %1").arg(netz.h1));
    }

    QString Schreiben(int epsg = 31467)
    {
        const QString datei = dir.file(QStringLiteral("netz.gpkg"));
        zaehler = GpkgSchreiben(datei, AlleObjekte(), epsg);
        return datei;
    }

    TKleinesNetz netz;
    TExportZaehler zaehler;
};

TEST_F(GpkgExportTest, OgrinfoListsTheLayersWithTheirFeatures)
{
    const QString datei = Schreiben();
    // S2 and H2 have no coordinates.
    EXPECT_EQ(zaehler.ohneKoordinaten, 2);
    EXPECT_EQ(zaehler.objekte, 6);
    const std::optional<QMap<QString, int>> anzahlen = OgrinfoAnzahlen(datei);
    if (!anzahlen)
        GTEST_SKIP() << "ogrinfo fehlt (Debian-Paket gdal-bin)";
    const QMap<QString, int> erwartet = {{"Schaechte", 1}, {"Haltungen", 1},   {"Anschlusspunkte", 1},
                                         {"Leitungen", 1}, {"Befahrungen", 2}, {"layer_styles", 5}};
    EXPECT_EQ(*anzahlen, erwartet);
}

// The geometry of the section from its outlet at S1 to its inlet, the
// lateral to the nearest point of that line, the coordinate system, the
// names of the list entries and the class of the run attached to the
// section.
TEST_F(GpkgExportTest, SectionLineAndAttributesReadBackThroughOgr)
{
    const Dataset ds = Oeffnen(Schreiben(25832));
    ASSERT_TRUE(ds);
    OGRLayer* haltungen = ds->GetLayerByName("Haltungen");
    ASSERT_TRUE(haltungen);
    ASSERT_TRUE(haltungen->GetSpatialRef());
    EXPECT_STREQ(haltungen->GetSpatialRef()->GetAuthorityCode(nullptr), "25832");

    const std::unique_ptr<OGRFeature> h1 = FeatureMit(haltungen, "BEZEICH", QStringLiteral("H1"));
    ASSERT_TRUE(h1);
    const OGRLineString* linie = h1->GetGeometryRef()->toLineString();
    ASSERT_EQ(linie->getNumPoints(), 2);
    EXPECT_DOUBLE_EQ(linie->getX(0), 100.5);
    EXPECT_DOUBLE_EQ(linie->getY(0), 200.25);
    EXPECT_DOUBLE_EQ(linie->getX(1), 100.5);
    EXPECT_DOUBLE_EQ(linie->getY(1), 150);
    EXPECT_EQ(QString::fromUtf8(h1->GetFieldAsString("SCHACHTOBEN")), QStringLiteral("S1"));
    EXPECT_EQ(QString::fromUtf8(h1->GetFieldAsString("MATERIAL")), ListenName(QStringLiteral("MATERIAL"), 1));
    EXPECT_EQ(QString::fromUtf8(h1->GetFieldAsString("KANALART")), ListenName(QStringLiteral("KANALART"), 3));
    EXPECT_EQ(QString::fromUtf8(h1->GetFieldAsString("PROFIL")), ListenName(QStringLiteral("PROFIL"), 1));
    EXPECT_FALSE(ListenName(QStringLiteral("MATERIAL"), 1).isEmpty());
    EXPECT_EQ(h1->GetFieldAsInteger("ID"), netz.h1);
    EXPECT_EQ(h1->GetFieldAsInteger("BAUJAHR"), 1985);
    // The run attached to the section wins over its newer, unrated one.
    EXPECT_EQ(h1->GetFieldAsInteger("ZBKLASSE"), 3);
    EXPECT_EQ(h1->GetFieldAsInteger("ZBPRIORI"), 4);
    EXPECT_STREQ(h1->GetFieldAsString("DATUM"), "2023/05/12");

    OGRLayer* schaechte = ds->GetLayerByName("Schaechte");
    const std::unique_ptr<OGRFeature> s1 = FeatureMit(schaechte, "BEZEICH", QStringLiteral("S1"));
    ASSERT_TRUE(s1);
    EXPECT_DOUBLE_EQ(s1->GetGeometryRef()->toPoint()->getX(), 100.5);
    EXPECT_DOUBLE_EQ(s1->GetGeometryRef()->toPoint()->getY(), 200.25);

    const std::unique_ptr<OGRFeature> l1 = FeatureMit(ds->GetLayerByName("Leitungen"), "NAME", QStringLiteral("L1"));
    ASSERT_TRUE(l1);
    const OGRLineString* leitung = l1->GetGeometryRef()->toLineString();
    EXPECT_DOUBLE_EQ(leitung->getX(0), 120);
    EXPECT_DOUBLE_EQ(leitung->getY(0), 230);
    EXPECT_DOUBLE_EQ(leitung->getX(1), 100.5);
    EXPECT_DOUBLE_EQ(leitung->getY(1), 200.25);
    EXPECT_EQ(QString::fromUtf8(l1->GetFieldAsString("HALTUNG")), QStringLiteral("H1"));

    // Both runs of H1 lie on its line; the unrated one has no class.
    OGRLayer* befahrungen = ds->GetLayerByName("Befahrungen");
    const std::unique_ptr<OGRFeature> neu = FeatureMit(befahrungen, "BERICHT", QStringLiteral("TV 2024"));
    ASSERT_TRUE(neu);
    EXPECT_FALSE(neu->IsFieldSetAndNotNull(neu->GetFieldIndex("ZBKLASSE")));
    EXPECT_EQ(QString::fromUtf8(neu->GetFieldAsString("HALTUNG")), QStringLiteral("H1"));
    EXPECT_TRUE(neu->GetGeometryRef()->Equals(h1->GetGeometryRef()));
}

// QGIS finds a default style per layer; sections and runs are coloured by
// the class attribute, 0 to 5 and the rest grey.
TEST_F(GpkgExportTest, LayerStylesColourSectionsByConditionClass)
{
    const Dataset ds = Oeffnen(Schreiben());
    ASSERT_TRUE(ds);
    OGRLayer* stile = ds->GetLayerByName("layer_styles");
    ASSERT_TRUE(stile);
    EXPECT_STREQ(stile->GetFIDColumn(), "id");
    const std::unique_ptr<OGRFeature> stil = FeatureMit(stile, "f_table_name", QStringLiteral("Haltungen"));
    ASSERT_TRUE(stil);
    EXPECT_STREQ(stil->GetFieldAsString("f_geometry_column"), ds->GetLayerByName("Haltungen")->GetGeometryColumn());
    EXPECT_EQ(stil->GetFieldAsInteger("useAsDefault"), 1);

    QXmlStreamReader xml(QString::fromUtf8(stil->GetFieldAsString("styleQML")));
    QString renderer, attr, titelDerKlasse;
    QStringList werte, farben;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("renderer-v2")) {
            renderer = a.value(QLatin1String("type")).toString();
            attr = a.value(QLatin1String("attr")).toString();
        } else if (xml.name() == QLatin1String("category")) {
            werte << a.value(QLatin1String("value")).toString();
        } else if (xml.name() == QLatin1String("prop") && a.value(QLatin1String("k")) == QLatin1String("line_color")) {
            farben << a.value(QLatin1String("v")).toString();
        } else if (xml.name() == QLatin1String("alias") && a.value(QLatin1String("field")) == QLatin1String("ZBKLASSE")) {
            titelDerKlasse = a.value(QLatin1String("name")).toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(renderer, QStringLiteral("categorizedSymbol"));
    EXPECT_EQ(attr, QStringLiteral("ZBKLASSE"));
    EXPECT_EQ(werte, (QStringList{"0", "1", "2", "3", "4", "5", ""}));
    ASSERT_EQ(farben.size(), 7);
    EXPECT_EQ(farben[0], QStringLiteral("0,150,0,255"));
    EXPECT_EQ(farben[5], QStringLiteral("190,0,0,255"));
    EXPECT_EQ(farben[6], QStringLiteral("160,160,160,255"));
    EXPECT_EQ(titelDerKlasse, QStringLiteral("Zustandsklasse"));

    const std::unique_ptr<OGRFeature> schacht = FeatureMit(stile, "f_table_name", QStringLiteral("Schaechte"));
    ASSERT_TRUE(schacht);
    const QString schachtStil = QString::fromUtf8(schacht->GetFieldAsString("styleQML"));
    EXPECT_TRUE(schachtStil.contains(QStringLiteral("v=\"circle\""))) << schachtStil.toStdString();
    EXPECT_TRUE(schachtStil.contains(QStringLiteral("fieldName=\"BEZEICH\""))) << schachtStil.toStdString();
}

TEST(GpkgEpsgTest, ProjectedSystemsKnownToGdalAreAccepted)
{
    struct Fall {
        int code;
        const char* meldung; // empty: accepted
    };
    const Fall faelle[] = {
        {31467, ""},
        {31466, ""},
        {25832, ""},
        {4326, "EPSG-Code: 4326 ist kein ebenes Koordinatensystem"},
        {0, "EPSG-Code: 0 ist kein bekanntes Koordinatensystem."},
        {999999, "EPSG-Code: 999999 ist kein bekanntes Koordinatensystem."},
    };
    for (const Fall& f : faelle) {
        const QString fehler = EpsgCodeFehler(f.code);
        if (*f.meldung == 0)
            EXPECT_TRUE(fehler.isEmpty()) << f.code << ": " << fehler.toStdString();
        else
            EXPECT_TRUE(fehler.startsWith(QString::fromUtf8(f.meldung))) << f.code << ": " << fehler.toStdString();
    }
}

// A failing export leaves no file and no part of one behind, and an
// existing file as it was.
TEST_F(GpkgExportTest, FailureLeavesNoFileBehind)
{
    TBestandExportOptionen o;
    o.format = GeoPackageFormat;
    o.auswahl = AlleObjekte();
    struct Fall {
        const char* name;
        QString datei;
        std::function<void(TBestandExportOptionen&)> aendern;
        const char* grund;
    };
    const QString keinOrdner = dir.write(QStringLiteral("kein-ordner"), "x") + QStringLiteral("/netz.gpkg");
    const QString vorhanden = dir.write(QStringLiteral("alt.gpkg"), "alt");
    const Fall faelle[] = {
        {"folder not writable", keinOrdner, [](TBestandExportOptionen&) {}, "Datei nicht erstellbar"},
        {"laterals not readable after two layers", dir.file(QStringLiteral("neu.gpkg")),
         [](TBestandExportOptionen& o) { o.auswahl.leitungSql = QStringList{QStringLiteral("SELECT * FROM KEINETABELLE")}; },
         "KEINETABELLE"},
        {"geographic system", vorhanden, [](TBestandExportOptionen& o) { o.epsgCode = 4326; }, "EPSG-Code: 4326"},
        {"existing file, laterals not readable", vorhanden,
         [](TBestandExportOptionen& o) { o.auswahl.leitungSql = QStringList{QStringLiteral("SELECT * FROM KEINETABELLE")}; },
         "KEINETABELLE"},
    };
    const QStringList vorher = QDir(dir.path()).entryList(QDir::Files);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TBestandExportOptionen fall = o;
        f.aendern(fall);
        messages.clear();
        if (QFile::exists(f.datei))
            messages.expectQuestion(QStringLiteral("Die Datei existiert bereits:"), true);
        EXPECT_FALSE(BestandExportieren(f.datei, fall));
        ASSERT_EQ(messages.infos().size(), 1);
        EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler beim Export.")));
        EXPECT_TRUE(messages.infos()[0].contains(QString::fromUtf8(f.grund))) << messages.infos()[0].toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), vorher);
    }
    EXPECT_EQ(dir.read(QStringLiteral("alt.gpkg")), QByteArray("alt"));
}
