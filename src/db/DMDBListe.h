#pragma once

#include "db/TQuery.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

// A lookup list of the project database with the alias of its queries,
// the module number of its window and the window caption. Tables without
// a window of their own have module number 0.
struct TListTable {
    QString table;
    QString alias;
    int module = 0;
    QString caption;
};

// The lookup lists of list shape (ID, IDIMPGRUPPE, IDTYP, NAME, NAMELANG,
// SCHLUESSEL, ZBRBF) in the order of their module numbers.
const std::vector<TListTable>& ListTables();
// The entry of a list table (name compared without regard to case); nullptr
// for any other table.
const TListTable* FindListTable(const QString& table);

// The list data module: the browse queries of the lookup lists, of the
// addresses and of the import groups, and the row operations on lists and
// import groups that the imports, the import check and the list
// initialisation call. Everything runs on the project connection "DB"
// unless a connection is named.
class TDMListe {
public:
    TDMListe();

    // "SELECT" / alias.*, / IMP.Name as Importgruppe / "FROM" / table alias, /
    // Impgruppe Imp / "WHERE" / alias.ID>=0 and / alias.IDImpgruppe = Imp.ID
    TQuery* ListQuery(const QString& table);
    TQuery QryAdressen;
    // All columns of IMPGRUPPE, filter "IMP.ID>=0 AND", ordered by IMP.NAME.
    TQuery QryImpGruppe;
    // Every browse query of the module.
    std::vector<TQuery*> Queries();

    // Inserts one row of list shape. With keepId an existing row of that ID
    // is left as it is (the result is then true); without it the next free
    // ID is drawn and written back into id. An empty key becomes the next
    // free key. The name is cut to 25 characters and then trimmed, the long
    // name likewise to 200. False when the insert failed; nothing is shown.
    bool InsertListRow(bool keepId, const QString& table, QString& id, double factor, const QString& typ,
                       const QString& impGruppe, const QString& key, const QString& nameLang, const QString& name);
    // The ID of the list row whose name equals name without regard to case,
    // created first when there is none; -1 when it could not be created.
    int FindOrCreateListEntry(const QString& connection, const QString& table, const QString& name, int key,
                              const QString& typ, const QString& impGruppe, const QString& nameLang);
    // Inserts one import group. Without keepId the next free ID is drawn.
    // With the option "Namenspräfix erstellen" the name is prefixed with the
    // ID zero-padded to the configured number of digits and a blank, and
    // cut to 25 characters. Raises the error of ExecSql when the insert
    // fails.
    bool CreateImportGroup(bool keepId, const QString& idText, const QString& name, const QString& typ, int& id,
                           const QString& nameLang);

private:
    std::map<QString, std::unique_ptr<TQuery>> m_listQueries; // key: upper-case table name
};

// The one list data module of the program.
TDMListe& DMListe();

// The name of an import group as CreateImportGroup stores it: with the
// prefix option on, the last digits of the zero-padded ID, a blank and the
// name, cut to 25 characters.
QString ImportGroupName(const QString& idText, const QString& name);
