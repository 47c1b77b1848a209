#pragma once

#include <QProcess>
#include <QString>

#include <optional>

// Reads the DXF file with ezdxf (strict reading and audit) and prints the
// number of errors and the entity kinds; nothing when Debian's
// python3-ezdxf is not installed.
inline std::optional<QString> MitEzdxfLesen(const QString& datei)
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.readfile(sys.argv[1])\n"
                            "a = doc.audit()\n"
                            "kinds = sorted(e.dxftype() for e in doc.modelspace())\n"
                            "layers = sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')\n"
                            "print('errors=%d layers=%s %s' % (len(a.errors), ','.join(layers), "
                            "' '.join(kinds)))\n"),
             datei});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
           QString::fromUtf8(p.readAllStandardError()).trimmed();
}
