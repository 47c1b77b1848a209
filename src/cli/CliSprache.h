#pragma once

#include <QStringList>

#include <cstdio>

// "language export FILE [SPRACHE]" and "language import FILE [SPRACHE]":
// the language tables of the installation as a PO file of one language.
extern const char* const LanguageUsage;
int RunLanguage(const QStringList& args, std::FILE* out);
