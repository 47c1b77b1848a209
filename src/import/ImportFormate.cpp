#include "import/ImportFormate.h"

const std::vector<TImportFormat>& ImportFormate()
{
    static const std::vector<TImportFormat> formate = {
        {0, QStringLiteral("ASCII"), QStringLiteral("ASCII"), QStringLiteral("TXT")},
        {1, QStringLiteral("KOO"), QStringLiteral("KOO"), QStringLiteral("KOO")},
        {2, QStringLiteral("TKV"), QStringLiteral("TKV"), QStringLiteral("TKV")},
        {3, QStringLiteral("ADF"), QStringLiteral("ADF"), QStringLiteral("ADF")},
        {4, QStringLiteral("ISYBAU96 Haltungen"), QStringLiteral("ISYBAU96"), QStringLiteral("K")},
        {5, QStringLiteral("REHM"), QStringLiteral("REHM"), QStringLiteral("ASC")},
        {6, QStringLiteral("DAT"), QStringLiteral("DAT"), QStringLiteral("DAT")},
        {7, QStringLiteral("ISYBAU96 Leitungen"), QStringLiteral("ISYBAU96LK"), QStringLiteral("LK")},
        {8, QStringLiteral("Krahl"), QStringLiteral("KRAHL"), QStringLiteral("ASC")},
        {9, QStringLiteral("MKW"), QStringLiteral("MKW"), QStringLiteral("KAN")},
    };
    return formate;
}

const TImportFormat* ImportFormatByName(const QString& name)
{
    QString upper = name.trimmed().toUpper();
    // The command line names the inventory file by its record kind, as the
    // inspection formats have a name of their own.
    if (upper == QLatin1String("ISYBAU96K"))
        upper = QStringLiteral("ISYBAU96");
    for (const TImportFormat& f : ImportFormate()) {
        if (f.name == upper)
            return &f;
    }
    return nullptr;
}

const TImportFormat* ImportFormatByIndex(int index)
{
    const auto& formate = ImportFormate();
    return index >= 0 && index < int(formate.size()) ? &formate[std::size_t(index)] : nullptr;
}

const std::vector<TImportMenuEintrag>& ImportMenuEintraege()
{
    static const std::vector<TImportMenuEintrag> eintraege = {
        {"MnuImportASCII", "ASCII"},     {"MnuImportKOO", "KOO"},       {"MnuImportTKV", "TKV"},
        {"MnuImportADF", "ADF"},         {"MnuImportISYBAUK", "ISYBAU96"}, {"MnuImportREHM", "REHM"},
        {"MnuImportDAT", "DAT"},         {"MnuImportISYBAULK", "ISYBAU96LK"}, {"MnuImportKrahl", "KRAHL"},
        {"MnuImportMKW", "MKW"},
    };
    return eintraege;
}
