#pragma once
// The verification driver: empties ERRO_PENDENCIA, recalculates form 07, runs
// the rule groups in their fixed order and counts errors and warnings.
#include <string>

namespace velt {

class Interacao;
struct Programa;
struct PerfilDeclaracao;

inline constexpr const char* FaseCalculos = "Executando cálculos e transportes";
inline constexpr const char* FaseVerificacao = "Verificando pendências da declaração";

// The window that runs verification: its progress bar ProEscala (0 to 100) and
// the frame whose caption shows the phase (frmEscala, frmConfirmaGerar).
class ChamadorVerificacao {
public:
    virtual ~ChamadorVerificacao() = default;
    virtual void ProEscala(int /*valor*/) {}
    virtual void LegendaFase(const std::string& /*texto*/) {}
    // The write dialog (frmConfirmaGerar) shows the calculation phase first.
    virtual bool confirmaGerar() const { return false; }
};

// Progress through the interaction, with the phase as its caption; `gerar` as
// in confirmaGerar.
class ChamadorInteracao : public ChamadorVerificacao {
public:
    explicit ChamadorInteracao(Interacao& ui, bool gerar = false) : ui_(ui), gerar_(gerar) {}
    void ProEscala(int valor) override;
    void LegendaFase(const std::string& texto) override { fase_ = texto; }
    bool confirmaGerar() const override { return gerar_; }

private:
    Interacao& ui_;
    bool gerar_;
    std::string fase_ = FaseCalculos;
};

// Verifies the declaration of `perfil`: the number of items recorded, or -1 when
// its DECLARACAO row is missing (or a database error ended the run). The counts
// are left in p.verificacao; the profile's state of the address is refreshed.
int VerificaDeclaracao(Programa& p, PerfilDeclaracao& perfil, ChamadorVerificacao& chamador);

}  // namespace velt
