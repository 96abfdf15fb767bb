#pragma once
// Printing the forms of declarations: the request, the job that walks the
// declarations and folders, the page heading and title block and one printer
// per form. Everything is written on an Impressora (a page description).
#include "forms/lista_fichas.hpp"
#include "store/perfil.hpp"
#include "print/impressora.hpp"
#include "base/moeda.hpp"
#include "store/valor.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velt {

struct Programa;
class ContextoCalculo;

// What to print, set by the caller before the job runs.
struct PedidoImpressao {
    bool ImpressaoFichaCorrente = false;      // only `fichaCorrente` of the open declaration
    bool ImpressaoDeclaracaoCompleta = false; // every folder of each declaration
    std::vector<std::int32_t> DeclaracoesImpressao;
    std::vector<std::string> PastasImpressao;  // folder names, when not complete
    std::string fichaCorrente;
    bool GraficoReceitas = false;  // forms 04A and 04B followed by their revenue chart
};

// The caption of the print window for the request.
std::string TituloJanelaImpressao(const PedidoImpressao& pedido);

// The printed date of a period boundary ("ddmm"): dd/mm/year, "0101" gives 30/06 of the year before.
std::string DataLimitePeriodo(const std::string& ddmm, const std::string& ano);

class ImpressaoFichas {
public:
    // `perfil`: the declaration printed until UsaDeclaracao names another.
    ImpressaoFichas(Programa& p, Impressora& imp, const PerfilDeclaracao& perfil);
    ~ImpressaoFichas();

    // The job: one document per declaration (or one for the current form of the
    // declaration being printed).
    void ImprimeDeclaracoes(const PedidoImpressao& pedido);
    // Prints the declaration of key `declaracao` from now on; false when it is gone.
    bool UsaDeclaracao(std::int64_t declaracao);
    // Forms of the declaration being printed whose folder is `pasta` ("TODAS": every form).
    void Imprime_Pastas(const std::string& pasta);
    // One form of the declaration being printed by its number; unknown numbers print nothing.
    void ImprimeFicha(const std::string& ficha);

    void Ident_Ficha(const std::string& ficha);
    void CabecalhoDeclaracao();
    // A registration form's heading: its identification in current-form mode,
    // else `abertura` and its title; false when the print was cancelled.
    bool tituloCadastro(const std::string& ficha, const std::function<void()>& abertura);
    void ImprimeFicha01();
    void ImprimeFicha02();
    void ImprimeFicha03();
    void ImprimeFichaGrade(const std::string& ficha);
    void ImprimeFicha05();
    void ImprimeFicha06();
    void ImprimeFicha08();
    void ImprimeFicha09();

    int pagina = 0;             // page counter of the declaration
    bool fichaCorrente = false; // current-form mode
    bool graficoReceitas = false;  // the revenue chart after forms 04A and 04B

private:
    void imprimeFicha(const std::string& ficha);
    Registros AbreTabelaFicha(const std::string& tabela, const char* ordem);
    std::string titulo(const std::string& ficha);
    std::string tabela(const std::string& ficha);
    void iniciaLista(const std::string& ficha);
    void linhasLista(const std::string& ficha, const Registros& r, double limite, bool limiteInclusivo,
                     const std::function<int(size_t)>& linha, const std::vector<std::string>& modelo, bool proxima);
    void total(const std::string& legenda, Moeda valor);
    void rotuloADireita(const std::string& esquerda, const std::string& direita);
    Programa& p_;
    Impressora& imp_;
    PerfilDeclaracao perfil_;  // the declaration being printed
    Navegacao nav_;
    std::unique_ptr<ContextoCalculo> calculo_;
};

// Prints one form of a declaration as its own job (the "current form" of a form window).
void ImprimeFichaDaDeclaracao(Programa& p, Impressora& imp, std::int32_t declaracao, const std::string& ficha);

}  // namespace velt
