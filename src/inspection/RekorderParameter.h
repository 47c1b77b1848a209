#pragma once

#include <QString>

// "REC_PARA.INI", the file through which the recorder control program is
// told to wind the tape to an observation: section INIT with STOPFIRST=1,
// BEFEHL=GOTO, BAND (the tape label) and TC (the tape position), written
// in Windows-1252 into the folder of the recorder program. Returns the
// file written; raises AppError when it cannot be written.
QString WriteRecPara(const QString& rekorderProgramm, const QString& band, const QString& bandstelle);
