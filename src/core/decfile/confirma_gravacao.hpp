#pragma once
// The write dialog's sequence (frmConfirmaGerar): each selected declaration is
// loaded, verified and set up by the blocking rule, then written or skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "decfile/gravar_kvb.hpp"
#include "store/perfil.hpp"
#include "verify/resultado_verificacao.hpp"
#include "verify/verificacao_gravacao.hpp"

namespace velt {

struct Programa;
class Interacao;

struct IdentidadeDeclaracao {
    std::string nome;     // lblNome
    std::string cnpj;     // lblCGC, with the CNPJ mask
    std::string ano;      // lblAnoCalendario, the reference year
    std::string tipo;     // lblTipo: "Original" or "Retificadora"
};

inline constexpr const char* kEtapaVerificando = "Verificando pendências da declaração";

class ConfirmaGravacao {
public:
    ConfirmaGravacao(Programa& p, Interacao& ui, std::vector<std::int64_t> selecionadas,
                     Verificador verificador = VerificaParaGravacao);

    // "&Cancelar" and "&Encerrar" are for a selection of more than one declaration.
    bool varias() const { return selecionadas_.size() > 1; }
    bool concluida() const { return indice_ >= selecionadas_.size(); }
    std::int64_t atual() const { return concluida() ? 0 : selecionadas_[indice_]; }
    std::size_t indice() const { return indice_; }

    // Loads, verifies and sets up the current declaration (fills what follows).
    void prepara();
    const IdentidadeDeclaracao& identidade() const { return identidade_; }
    const ResultadoVerificacao& verificacao() const { return verificacao_; }
    const EstadoBloqueio& estado() const { return estado_; }
    const RotulosDestino& rotulos() const { return rotulos_; }
    const std::vector<FichaGravacao>& fichas() const { return fichas_; }
    // The profile of the current declaration (the open declaration is left alone).
    const PerfilDeclaracao& perfil() const { return perfil_; }

    // "&Gravar": writes the current declaration (refused while errors block it);
    // then goes on to the next one, except after Cancel at the drive question.
    ResultadoGravacao grava(const Unidade& unidade);
    // "&Cancelar": the next declaration without writing.
    void pula();

private:
    void avanca();

    Programa& p_;
    Interacao& ui_;
    std::vector<std::int64_t> selecionadas_;
    Verificador verificador_;
    std::size_t indice_ = 0;
    PerfilDeclaracao perfil_;
    IdentidadeDeclaracao identidade_;
    ResultadoVerificacao verificacao_;
    EstadoBloqueio estado_;
    RotulosDestino rotulos_;
    std::vector<FichaGravacao> fichas_;
};

}  // namespace velt
