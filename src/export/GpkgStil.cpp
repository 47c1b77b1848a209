/*
 * Builds the QGIS style documents (QML) for the layers of the GeoPackage export with
 * QXmlStreamWriter. GpkgStilQml opens the qgis element, picks a renderer by the layer name and
 * then appends the field aliases. The helpers in the anonymous namespace each leave the writer at
 * a fixed nesting, so the order of calls matters: SymbolAnfang and RendererAnfang open elements
 * that SymbolEnde and the callers of RendererAnfang close. Sections and inspection runs both take
 * their class colours from ZustandsklassenFarbe through NachKlassen.
 */
#include "export/GpkgStil.h"

#include "base/Messages.h"

#include <QXmlStreamWriter>

namespace {

// Formats a colour as the QML "r,g,b,a" text, with alpha always 255 (opaque); for example {10, 20,
// 30} gives "10,20,30,255".
QString Rgba(const TRgb& c)
{
    return QStringLiteral("%1,%2,%3,255").arg(c.r).arg(c.g).arg(c.b);
}

// Writes one QML property as an empty prop element that holds the key k and the value v.
void Eigenschaft(QXmlStreamWriter& xml, const QString& k, const QString& v)
{
    xml.writeStartElement(QStringLiteral("prop"));
    xml.writeAttribute(QStringLiteral("k"), k);
    xml.writeAttribute(QStringLiteral("v"), v);
    xml.writeEndElement();
}

// Opens a symbol and its only symbol layer and leaves both open, so the caller can append its prop
// elements before SymbolEnde closes them. The name is how a renderer's category refers to the
// symbol.
void SymbolAnfang(QXmlStreamWriter& xml, const QString& art, const QString& name, const QString& klasse)
{
    xml.writeStartElement(QStringLiteral("symbol"));
    xml.writeAttribute(QStringLiteral("type"), art);
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("alpha"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("clip_to_extent"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("force_rhr"), QStringLiteral("0"));
    xml.writeStartElement(QStringLiteral("layer"));
    xml.writeAttribute(QStringLiteral("class"), klasse);
    xml.writeAttribute(QStringLiteral("enabled"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("locked"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("pass"), QStringLiteral("0"));
}

// Must follow each SymbolAnfang, since it closes the layer first and then the symbol.
void SymbolEnde(QXmlStreamWriter& xml)
{
    xml.writeEndElement(); // layer
    xml.writeEndElement(); // symbol
}

// A line of the width in millimetres with round ends.
void Linie(QXmlStreamWriter& xml, const QString& name, const TRgb& farbe, double breite)
{
    // Line symbols use the SimpleLine class; breite is written as QString::number gives it, so 0.8
    // becomes "0.8".
    SymbolAnfang(xml, QStringLiteral("line"), name, QStringLiteral("SimpleLine"));
    Eigenschaft(xml, QStringLiteral("line_color"), Rgba(farbe));
    Eigenschaft(xml, QStringLiteral("line_width"), QString::number(breite));
    Eigenschaft(xml, QStringLiteral("line_width_unit"), QStringLiteral("MM"));
    Eigenschaft(xml, QStringLiteral("line_style"), QStringLiteral("solid"));
    Eigenschaft(xml, QStringLiteral("capstyle"), QStringLiteral("round"));
    Eigenschaft(xml, QStringLiteral("joinstyle"), QStringLiteral("round"));
    SymbolEnde(xml);
}

// A marker of the shape ("circle", "square") and size in millimetres.
void Punkt(QXmlStreamWriter& xml, const QString& form, const TRgb& fuellung, double groesse)
{
    // Every marker is named "0", because it is the only symbol of a single-symbol renderer.
    SymbolAnfang(xml, QStringLiteral("marker"), QStringLiteral("0"), QStringLiteral("SimpleMarker"));
    Eigenschaft(xml, QStringLiteral("name"), form);
    Eigenschaft(xml, QStringLiteral("color"), Rgba(fuellung));
    // The outline is always black and 0.3 mm wide, whatever the fill.
    Eigenschaft(xml, QStringLiteral("outline_color"), QStringLiteral("0,0,0,255"));
    Eigenschaft(xml, QStringLiteral("outline_style"), QStringLiteral("solid"));
    Eigenschaft(xml, QStringLiteral("outline_width"), QStringLiteral("0.3"));
    Eigenschaft(xml, QStringLiteral("outline_width_unit"), QStringLiteral("MM"));
    Eigenschaft(xml, QStringLiteral("size"), QString::number(groesse));
    Eigenschaft(xml, QStringLiteral("size_unit"), QStringLiteral("MM"));
    SymbolEnde(xml);
}

// The renderer element with its kind; a single symbol or categories follow.
void RendererAnfang(QXmlStreamWriter& xml, const QString& art)
{
    // Leaves renderer-v2 open so that the caller can still add attributes and then the symbols;
    // the caller must close it.
    xml.writeStartElement(QStringLiteral("renderer-v2"));
    xml.writeAttribute(QStringLiteral("type"), art);
    xml.writeAttribute(QStringLiteral("symbollevels"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("forceraster"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("enableorderby"), QStringLiteral("0"));
}

// Categories 0 to 5 of the class field and one for every other value
// (the empty value, which QGIS also gives runs without a class).
void NachKlassen(QXmlStreamWriter& xml, const QString& feld, double breite)
{
    RendererAnfang(xml, QStringLiteral("categorizedSymbol"));
    // QXmlStreamWriter accepts attributes only before the first child of an element, so attr has
    // to be written before the categories element.
    xml.writeAttribute(QStringLiteral("attr"), feld);
    xml.writeStartElement(QStringLiteral("categories"));
    // There are seven categories. For k from 0 to 5 the category matches the class value "0" to
    // "5". For k = 6 it has the empty value, which catches every other value. Each category names
    // its symbol by k, so category 3 draws symbol "3".
    for (int k = 0; k <= 6; ++k) {
        xml.writeStartElement(QStringLiteral("category"));
        xml.writeAttribute(QStringLiteral("render"), QStringLiteral("true"));
        xml.writeAttribute(QStringLiteral("symbol"), QString::number(k));
        xml.writeAttribute(QStringLiteral("value"), k < 6 ? QString::number(k) : QString());
        xml.writeAttribute(QStringLiteral("label"), k < 6 ? Translate(QStringLiteral("Zustandsklasse %1")).arg(k)
                                                          : Translate(QStringLiteral("ohne Bewertung")));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // categories
    xml.writeStartElement(QStringLiteral("symbols"));
    // The symbols are written in the same order and under the same names 0 to 6 as the categories;
    // k = 6 gets the grey of OhneBewertungFarbe.
    for (int k = 0; k <= 6; ++k)
        Linie(xml, QString::number(k), k < 6 ? ZustandsklassenFarbe(k) : OhneBewertungFarbe(), breite);
    xml.writeEndElement(); // symbols
    xml.writeEndElement(); // renderer-v2
}

// The names of the manholes beside their circles, from a scale of 1:2500
// on, so that an overview stays readable.
void Beschriftung(QXmlStreamWriter& xml, const QString& feld)
{
    xml.writeStartElement(QStringLiteral("labeling"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("simple"));
    xml.writeStartElement(QStringLiteral("settings"));
    xml.writeStartElement(QStringLiteral("text-style"));
    xml.writeAttribute(QStringLiteral("fieldName"), feld);
    xml.writeAttribute(QStringLiteral("isExpression"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("fontSize"), QStringLiteral("8"));
    xml.writeAttribute(QStringLiteral("fontSizeUnit"), QStringLiteral("Point"));
    xml.writeAttribute(QStringLiteral("textColor"), QStringLiteral("0,0,0,255"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("placement"));
    xml.writeAttribute(QStringLiteral("placement"), QStringLiteral("0")); // around the point
    xml.writeAttribute(QStringLiteral("dist"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("distUnits"), QStringLiteral("MM"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("rendering"));
    // Labels show only between the scales 1:1 and 1:2500; zoomed out further, for example at
    // 1:10000, they are hidden.
    xml.writeAttribute(QStringLiteral("scaleVisibility"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("scaleMin"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("scaleMax"), QStringLiteral("2500"));
    xml.writeEndElement();
    xml.writeEndElement(); // settings
    xml.writeEndElement(); // labeling
}

// Writes a single-symbol renderer. symbol is a callable that must write exactly one symbol into
// the symbols element opened here.
template <class Symbol>
void EinSymbol(QXmlStreamWriter& xml, Symbol&& symbol)
{
    RendererAnfang(xml, QStringLiteral("singleSymbol"));
    xml.writeStartElement(QStringLiteral("symbols"));
    symbol();
    xml.writeEndElement(); // symbols
    xml.writeEndElement(); // renderer-v2
}

} // namespace

TRgb ZustandsklassenFarbe(int klasse)
{
    // The table is indexed by the class. The range check keeps the index within its six entries,
    // so a class of -1 or 6 gets the grey of OhneBewertungFarbe instead.
    static const TRgb farben[] = {{0, 150, 0}, {140, 200, 0}, {240, 210, 0}, {255, 140, 0}, {240, 60, 0}, {190, 0, 0}};
    return klasse >= 0 && klasse <= 5 ? farben[klasse] : OhneBewertungFarbe();
}

TRgb OhneBewertungFarbe() { return {160, 160, 160}; }

QString GpkgStilQml(const QString& layer, const QString& klassenFeld,
                    const std::vector<std::pair<QString, QString>>& titel)
{
    QString qml;
    // The writer streams into qml, which holds the whole document once writeEndDocument has closed
    // it.
    QXmlStreamWriter xml(&qml);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>"));
    xml.writeStartElement(QStringLiteral("qgis"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("3.28.0"));
    xml.writeAttribute(QStringLiteral("styleCategories"), QStringLiteral("Symbology|Labeling|Fields"));
    // Labels are switched on only for the manholes, the only layer that also gets a labeling
    // element below.
    xml.writeAttribute(QStringLiteral("labelsEnabled"), layer == QLatin1String("Schaechte") ? QStringLiteral("1")
                                                                                           : QStringLiteral("0"));
    // Sections and inspection runs share the class renderer and differ only in line width: runs
    // are drawn twice as wide (1.6 against 0.8 mm). For any other layer name the function returns
    // an empty string, and the document begun in qml is dropped.
    if (layer == QLatin1String("Haltungen"))
        NachKlassen(xml, klassenFeld, 0.8);
    else if (layer == QLatin1String("Befahrungen"))
        NachKlassen(xml, klassenFeld, 1.6);
    else if (layer == QLatin1String("Schaechte")) {
        EinSymbol(xml, [&] { Punkt(xml, QStringLiteral("circle"), TRgb{255, 255, 255}, 2.5); });
        Beschriftung(xml, QStringLiteral("BEZEICH"));
    }
    else if (layer == QLatin1String("Anschlusspunkte"))
        EinSymbol(xml, [&] { Punkt(xml, QStringLiteral("square"), TRgb{255, 230, 150}, 1.6); });
    else if (layer == QLatin1String("Leitungen"))
        EinSymbol(xml, [&] { Linie(xml, QStringLiteral("0"), TRgb{150, 90, 40}, 0.4); });
    else
        return QString();
    // The aliases follow the renderer within qgis, one per pair of titel (the attribute and the
    // caption QGIS shows for it), in the given order. An empty titel gives an empty aliases
    // element.
    xml.writeStartElement(QStringLiteral("aliases"));
    for (const auto& [feld, name] : titel) {
        xml.writeStartElement(QStringLiteral("alias"));
        xml.writeAttribute(QStringLiteral("field"), feld);
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeEndElement();
    }
    xml.writeEndElement(); // aliases
    xml.writeEndElement(); // qgis
    xml.writeEndDocument();
    return qml;
}
