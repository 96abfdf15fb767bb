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
    if (p.DeclaracaoAberta.In_Declaracao != declaracao && !CarregaPerfil(p.DeclaracaoAberta, *p.banco, declaracao)) {
        p.DeclaracaoAberta.In_Declaracao = static_cast<std::int32_t>(declaracao);
    }
    ChamadorGravacao janela(ui);
    const int itens = VerificaDeclaracao(p, janela);
    return {itens, itens < 0 ? 0 : p.verificacao.TotalErros, itens < 0 ? 0 : p.verificacao.TotalAvisos};
}

}  // namespace velt
