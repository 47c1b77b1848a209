#include "cad/PlanPdf.h"

#include "base/AppError.h"
#include "cad/PlanZeichnung.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <map>

namespace {

// The height of capitals as a share of the font's size: a text of the
// plan's height h is drawn with a font of size h / this.
constexpr double Versalhoehe = 0.72;
// The size the fonts are laid out at; the painter scales them.
constexpr int Schriftgroesse = 100;
// How far a text may reach from its point on the sheet, mm.
constexpr double TextReichweite = 150;

QColor Farbe(const TPlanFarbe& f) { return QColor::fromRgb(QRgb(0xff000000u | f.rgb)); }

class TPdfMaler {
public:
    TPdfMaler(QPainter& p, const TPlanBlatt& b) : m_p(p), m_b(b), m_font(Schrift()), m_metrik(m_font, p.device())
    {
        m_p.setFont(m_font);
        m_blatt = m_p.transform();
    }

    QPointF Mm(const TPlanPunkt& w) const
    {
        return {m_b.Papier(w.x - m_b.ursprungX), m_b.HoeheMm() - m_b.Papier(w.y - m_b.ursprungY)};
    }

    // Whether a point with a margin (mm), or a line, touches the sheet.
    bool AufBlatt(const TPlanPunkt& w, double randMm) const
    {
        const QPointF p = Mm(w);
        return p.x() >= -randMm && p.y() >= -randMm && p.x() <= m_b.BreiteMm() + randMm &&
               p.y() <= m_b.HoeheMm() + randMm;
    }
    bool AufBlatt(const TPlanLinienzug& l) const
    {
        QRectF r;
        for (const TPlanPunkt& w : l.punkte)
            r = r.united(QRectF(Mm(w), QSizeF(0.001, 0.001)));
        return r.intersects(QRectF(0, 0, m_b.BreiteMm(), m_b.HoeheMm()));
    }

    void Linie(const TPlanLinienzug& l)
    {
        QPolygonF polygon;
        polygon.reserve(qsizetype(l.punkte.size()));
        for (const TPlanPunkt& w : l.punkte)
            polygon << Mm(w);
        QPen stift(Farbe(l.farbe), l.breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        m_p.setPen(stift);
        if (l.gefuellt) {
            m_p.setBrush(Farbe(l.farbe));
            m_p.drawPolygon(polygon);
        } else if (l.geschlossen) {
            m_p.setBrush(Qt::NoBrush);
            m_p.drawPolygon(polygon);
        } else {
            m_p.drawPolyline(polygon);
        }
    }

    void Kreis(const TPlanKreis& k)
    {
        m_p.setPen(QPen(Farbe(k.farbe), k.breite));
        m_p.setBrush(!k.gefuellt ? QBrush(Qt::NoBrush) : k.farbig ? QBrush(Farbe(k.farbe)) : QBrush(Qt::white));
        const double r = m_b.Papier(k.radius);
        m_p.drawEllipse(Mm(k.mitte), r, r);
    }

    void Text(const TPlanText& t)
    {
        const double groesse = m_b.Papier(t.hoehe) / Versalhoehe; // mm
        const double k = groesse / Schriftgroesse;
        const double breite = t.ausrichtung == 0 ? 0 : m_metrik.horizontalAdvance(t.text);
        QTransform lage;
        lage.translate(Mm(t.punkt).x(), Mm(t.punkt).y());
        lage.rotate(-t.winkel);
        lage.scale(k, k);
        m_p.setTransform(lage * m_blatt);
        m_p.setPen(Farbe(t.farbe));
        m_p.drawText(QPointF(-breite * t.ausrichtung / 2.0, 0), t.text);
        m_p.setTransform(m_blatt);
    }

private:
    static QFont Schrift()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(Schriftgroesse);
        return font;
    }

    QPainter& m_p;
    const TPlanBlatt& m_b;
    QFont m_font;
    QFontMetricsF m_metrik;
    QTransform m_blatt; // millimetres on the sheet
};

} // namespace

void SchreibePlanPdf(QIODevice& ziel, const TPlanZeichnung& zeichnung, const QString& titel)
{
    const TPlanBlatt& b = zeichnung.blatt;
    QPdfWriter pdf(&ziel);
    pdf.setTitle(titel);
    pdf.setCreator(QStringLiteral("Rohrwelt 3"));
    pdf.setResolution(600);
    pdf.setPageSize(
        QPageSize(QSizeF(b.BreiteMm(), b.HoeheMm()), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&pdf))
        throw AppError(QStringLiteral("Die PDF Datei kann nicht geschrieben werden."));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pdf.resolution() / 25.4, pdf.resolution() / 25.4); // 1 unit = 1 mm
    TPdfMaler maler(painter, b);

    // The primitives by layer, drawn in the layers' order.
    std::map<TPlanEbene, std::vector<const TPlanLinienzug*>> linien;
    std::map<TPlanEbene, std::vector<const TPlanKreis*>> kreise;
    std::map<TPlanEbene, std::vector<const TPlanText*>> texte;
    for (const TPlanLinienzug& l : zeichnung.linien)
        linien[l.ebene].push_back(&l);
    for (const TPlanKreis& k : zeichnung.kreise)
        kreise[k.ebene].push_back(&k);
    for (const TPlanText& t : zeichnung.texte)
        texte[t.ebene].push_back(&t);
    const QRectF zeichenflaeche(b.ZeichenLinks(), TPlanBlatt::Rand, b.ZeichenBreite(), b.ZeichenHoehe());
    for (const TPlanEbene ebene : PlanEbenen()) {
        const bool netz = ebene != TPlanEbene::Rahmen && ebene != TPlanEbene::Legende;
        painter.setClipRect(netz ? zeichenflaeche : QRectF(0, 0, b.BreiteMm(), b.HoeheMm()));
        // What lies wholly outside the sheet is not written at all (a plan
        // at a given scale may show a part of the network).
        for (const TPlanLinienzug* l : linien[ebene]) {
            if (maler.AufBlatt(*l))
                maler.Linie(*l);
        }
        for (const TPlanKreis* k : kreise[ebene]) {
            if (maler.AufBlatt(k->mitte, b.Papier(k->radius)))
                maler.Kreis(*k);
        }
        for (const TPlanText* t : texte[ebene]) {
            if (maler.AufBlatt(t->punkt, TextReichweite))
                maler.Text(*t);
        }
    }
    if (!painter.end())
        throw AppError(QStringLiteral("Die PDF Datei kann nicht geschrieben werden."));
}
