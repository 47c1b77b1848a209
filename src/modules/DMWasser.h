#pragma once

#include "db/TQuery.h"

#include <QString>

#include <functional>

// The record types of the water network's insert operations: one row each,
// every value as text (empty for none).
struct TW2StzPkt {
    QString ANMERKUNG, GKH, GKHOEHE, GKR, ID, IDGKHER, IDHOEHEHER, IDIMPGRUPPE, IDSYMBOL, IDTYP, IDW2_LEITUNG,
        IDW2_STZPKTART, NAME, NUMMER;
};

struct TW2Knoten {
    QString NAME, GKR, GKH, GKHOEHE, ANMERKUNG, ID, IDGKHER, IDHOEHEHER, IDIMPGRUPPE, IDTYP;
};

struct TW2Leitung {
    QString NAME, NAME1, NAME2, NAME3, DIMENSION, ANMERKUNG, AUFMESSDATUM, VERLEGEDATUM, VERLEGETIEFE, ID,
        IDIMPGRUPPE, IDKNOTEN1, IDKNOTEN2, IDMATERIAL, IDMATERIALINNEN, IDW2_QUELLE, IDFIRMAROHRBAU, IDFIRMATIEFBAU,
        IDGEMEINDE, IDORTSLAGE, IDSTRASSE, IDW2_DRUCKSTUFE, IDTYP;
};

// The fields of an insert by the kind of the support point (the TKV import).
struct TW2StzPktNachArt {
    QString ID, Art, Nummer, Name, IDW2_LEITUNG, IDTYP, IDSYMBOL, IDIMPGRUPPE, IDHOEHEHER, IDGKHER, GKHOEHE, GKH,
        GKR, ANMERKUNG;
};

// The data module of the water supply network: sources with their pumps,
// pipelines between two nodes with their support points, and house
// connection lines with theirs. The pumps and pipelines follow the current
// source, the support points and the two end nodes the current pipeline,
// the support points of house lines the current house line.
//
// The insert operations are the one road by which imports and the CAD
// take-over store water points and lines. Each draws the row's ID (the
// largest of the table + 1, written back into the record) unless keepId is
// set; texts are trimmed and quoted, empty references become 0, empty
// coordinates NULL. A statement that fails raises its AppError: a row that
// could not be written is never reported as stored.
class TDMWasser {
public:
    TDMWasser();

    TQuery QryW2Quelle;
    TQuery QryW2Pumpe;
    TQuery QryW2Leitung;
    TQuery QryW2StzPkt;
    TQuery QryW2Knoten;
    TQuery QryW2LeitungHaus;
    TQuery QryW2StzPktHaus;

    bool InsertW2StzPkt(bool keepId, TW2StzPkt& r);
    bool InsertW2Knoten(bool keepId, TW2Knoten& r);
    bool InsertW2Leitung(bool keepId, TW2Leitung& r);
    // False (nothing written, the log window told "Fehler:  Stützpunktart
    // existiert nicht: " + key) when no support point kind has the key. A
    // number "-1" becomes the largest number of the pipeline's support
    // points + 1. The kind's ID is stored with the point.
    bool InsertW2StzPktByKind(bool keepId, TW2StzPktNachArt& r);

    int QuelleId() const;
    int LeitungId() const;
    int LeitungHausId() const;

    // The detail filters after the masters' current rows.
    void DSQuelleDataChange();
    void DSLeitungDataChange();
    void DSLeitungHausDataChange();
    // "Wasserleitung %s von Quelle %s" with the current pipeline and source.
    QString LeitungCaption() const;
    // Called after the current pipeline changed (the window's caption).
    std::function<void()> LeitungGeaendert;

    // The deletions of the pipelines window, each with its questions;
    // true when something was deleted (the queries are reread).
    bool LoescheLeitung();
    bool LoescheQuelle();
    bool LoeschePumpe();
    bool LoescheStzPkt();
    bool LoescheKnoten();
    bool LoescheLeitungHaus();
    bool LoescheStzPktHaus();

    void OpenAll();
    void CloseAll();
};

TDMWasser& DMWasser();
