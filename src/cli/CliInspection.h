#pragma once

#include <QStringList>

#include <cstdio>

// The commands of the inspection data: "inspection list NAME [--staged]",
// "inspection check" and "inspection transfer" (CliBerichtPruefung.h)
// and "codes NAME".
extern const char* const InspectionUsage;
extern const char* const CodesUsage;
int RunInspection(const QStringList& args, bool staged, std::FILE* out, std::FILE* err);
int RunCodes(const QStringList& args, std::FILE* out, std::FILE* err);
