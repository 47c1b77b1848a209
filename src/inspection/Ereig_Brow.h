#pragma once

#include "records/StdGridWin.h"

#include <functional>

class QLabel;
class QPlainTextEdit;

// The observations window (module 32, TVEREIGNIS): the observations of the
// current run by station. Above the grid the run's section, manholes and
// direction and the observation's tape and position; below the long text
// of its code with the extent put in.
class TFEreig_Brow : public TF {
    Q_OBJECT
public:
    explicit TFEreig_Brow(QWidget* parent = nullptr);
    ~TFEreig_Brow() override;
    void InitWindow(int moduleNumber) override;

    // "Videorekorder zum Ereignis spulen": REC_PARA.INI for the
    // observation's tape and position, then the recorder program.
    void MnuVideorekorderAnfahrenClick();
    // Starts or brings forward the recorder control program; installed by
    // the main window.
    static std::function<void()>& RekorderStarten();

    void KopfAktualisieren();

    QLabel* LabHaltung = nullptr;
    QLabel* LabSchaechte = nullptr;
    QLabel* LabRichtung = nullptr;
    QLabel* LabBand = nullptr;
    QPlainTextEdit* MemoLangtext = nullptr;

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    void Loeschen1Click() override;

private:
    void Edit(const QString& mode);
    int m_befahrungListener = 0;
    int m_ereignisListener = 0;
};
