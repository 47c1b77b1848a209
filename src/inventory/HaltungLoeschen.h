#pragma once

// Deletes the current section of the sections query: a system entry (ID 0
// or below) is refused; otherwise, after the question (caption
// "Sicherheitsabfrage"), its outlet and inlet are freed and the section is
// deleted, and the query is reopened on the record that followed it (at
// the end on the one before). Junctions, laterals and inspection data stay.
// False when refused or answered no; a failing statement raises AppError.
bool AktuelleHaltungLoeschen();
