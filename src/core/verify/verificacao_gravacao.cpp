#include "verify/verificacao_gravacao.hpp"

#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "store/perfil.hpp"
#include "verify/verificacao.hpp"

namespace velt {

namespace {

class ChamadorGravacao : public ChamadorVerificacao {
public:
    explicit ChamadorGravacao(Interacao& ui) : ui_(ui) {}
    void ProEscala(int valor) override { ui_.progresso(fase_, valor, 100); }
    void LegendaFase(const std::string& texto) override { fase_ = texto; }
    bool confirmaGerar() const override { return true; }

private:
    Interacao& ui_;
    std::string fase_ = FaseCalculos;
};

}  // namespace

ResultadoVerificacao VerificaParaGravacao(Programa& p, Interacao& ui, std::int64_t declaracao) {
    PerfilDeclaracao perfil;
    if (!CarregaPerfil(perfil, *p.banco, declaracao)) return {-1, 0, 0};
    ChamadorGravacao janela(ui);
    const int itens = VerificaDeclaracao(p, perfil, janela);
    return {itens, itens < 0 ? 0 : p.verificacao.TotalErros, itens < 0 ? 0 : p.verificacao.TotalAvisos};
}

}  // namespace velt
