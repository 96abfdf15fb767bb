#pragma once
// The data dictionary in memory: forms (with their folder), masks, symbols,
// the lines of the form being worked on and the file-record layouts.
#include "store/valor.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velt {

class Banco;

// Attribute indices of a form entry (aFichas).
enum AtributoFicha : int {
    AF_Nu_Ficha = 0,
    AF_In_Mensal_Trimestral_Anual = 1,
    AF_No_Descricao = 2,
    AF_No_Descricao_Impressao = 3,
    AF_No_Pasta = 4,
    AF_Nu_Max_Colunas = 5,
    AF_Nu_Max_Linhas = 6,
    AF_Nu_Pri_Col_Captacaocol1 = 7,
    AF_Nu_Ult_Col_Captacaocol1 = 8,
    AF_Nu_Pri_Lin_Util_col1 = 9,
    AF_Nu_Ult_Lin_Util_col1 = 10,
    AF_Nu_Pri_Lin_Foco_col1 = 11,
    AF_Ds_Cabec_Col1 = 22,
    AF_Ds_Cabec_Col2 = 23,
    AF_Ds_Cabec_Col3 = 24,
    AF_No_Tabela = 25,
    AF_Nu_Tamanho_Registro = 26,
    AF_Nu_Pri_Cpo_Tabela = 27,
    AF_Nu_Ult_Cpo_Tabela = 28,
    AF_Nu_Qtd_Colunas = 29,
    AF_Quantidade = 30
};

// The monthly Simples forms: the one of normal percentages and the one of
// increased percentages (In_PercentuaisMajorados); they share their rules.
inline constexpr std::string_view kFichaSimples = "04A";
inline constexpr std::string_view kFichaSimplesMajorada = "04B";
inline bool EhFichaSimples(std::string_view ficha) {
    return ficha == kFichaSimples || ficha == kFichaSimplesMajorada;
}

struct Ficha {
    std::array<Valor, AF_Quantidade> atributos;  // texts as text, numbers as integers

    std::string texto(int indice) const { return textoDe(atributos[static_cast<size_t>(indice)]); }
    int64_t numero(int indice) const { return inteiroDe(atributos[static_cast<size_t>(indice)]); }
    std::string numeroFicha() const { return texto(AF_Nu_Ficha); }
    std::string tabela() const { return texto(AF_No_Tabela); }
    // Grid forms have value columns, one per period: "M" monthly, "A" annual;
    // "" for every other form and record.
    std::string periodicidade() const {
        return numero(AF_Nu_Max_Colunas) > 0 ? texto(AF_In_Mensal_Trimestral_Anual) : std::string();
    }
};

// Line kinds (In_Captacao_Col1).
enum TipoLinha : int {
    TL_SemValor = 0,
    TL_Captada = 1,
    TL_Calculada = 2,
    TL_CalculadaAlteravel = 3,
    TL_TransportadaAlteravel = 4,
    TL_Texto = 5,
    TL_NaoSeAplica = 6,
    TL_TransportadaFixa = 7,
};

struct FormatoEdicao {
    std::string formato;
    int tamanho = 0;
    int decimais = 0;
};
FormatoEdicao MontaFormatoEdicao(const std::string& mascara);

struct LinhaFicha {
    int nuLinhaCorrida = 0;
    int nuItem = 0;
    std::string descricao;
    std::string simbolo;
    int tipo = TL_SemValor;
    std::string regraSinal;  // "0".."3"
    std::string mascaraExibicao;
    std::string mascaraImpressao;
    FormatoEdicao edicao;
    std::string formula;
    std::string transporte;
};

// The profile fields that change which lines of a form apply.
struct RegrasPerfilLinhas {
    std::string enquadramento;        // In_Enquadramento
    std::string convenioEstado;       // In_ConvenioEstado
    std::string convenioMunicipio;    // In_ConvenioMunicipio
    std::string ativosExterior;       // In_AtivosExterior
    std::string limiteConvenioTexto;  // Va_LimiteConvenio formatted "###,##0.00"
};

// The lines of the form being worked on (aLinhas, aItemLinha and the kind lists).
struct LinhasFicha {
    std::string ficha;
    std::vector<LinhaFicha> aLinhas;
    std::vector<int> aItemLinha;  // item number -> line index (-1 when the item has no line)
    std::vector<int> aLinhasCaptadas, aLinhasSemCaptacao, aLinhasAlteraveis, aLinhasCalculadas,
        aLinhasTransportadas, aLinhasComFormula;  // ascending; {-1} when empty

    int indiceDoItem(int item) const {
        return item >= 0 && item < static_cast<int>(aItemLinha.size()) ? aItemLinha[static_cast<size_t>(item)] : -1;
    }
};

// One field of a form's file record, in record order.
struct CampoLayout {
    std::string nuFicha;
    int nuQtdColunas = 0, nuPriCpoTabela = 0, nuUltCpoTabela = 0;
    std::string noTabela;
    int nuPriCpoLayout = 0, nuUltCpoLayout = 0, nuTamanhoRegistro = 0;
    int nuOrdemLayout = 0, nuPosInicial = 0, nuPosFinal = 0, nuTamanho = 0;
    std::array<int, 3> inCaptacao{}, inValor{};
    std::array<std::string, 3> coFormato;
};

class Dicionario {
public:
    explicit Dicionario(Banco& banco) : banco_(banco) {}

    void CarregaSimbolos();
    void CarregaMascaras();
    void CarregaFichas();
    void CarregaTudo() { CarregaSimbolos(); CarregaMascaras(); CarregaFichas(); }

    const std::vector<Ficha>& aFichas() const { return fichas_; }
    // Folder names (DIC_PASTAS) by folder number.
    const std::vector<std::string>& pastas() const { return pastas_; }
    // The attribute of the form; the first form's attribute when the number is unknown.
    Valor BuscaAtributoFicha(const std::string& ficha, int indice) const;
    const Ficha* ficha(const std::string& numero) const;
    // FichaAtual: a copy of the form's attributes.
    void PosicionaFicha(const std::string& ficha);
    Ficha& FichaAtual() { return fichaAtual_; }

    std::string mascara(int codigo) const;
    std::string simbolo(int codigo) const;

    // presentation type 1 (screen and calculation) or 2 (printing)
    LinhasFicha CarregaLinhasFicha(int tipoApresentacao, const std::string& ficha,
                                   const RegrasPerfilLinhas& perfil) const;

    // The record layout of a form (cached for the run).
    const std::vector<CampoLayout>& SQLDicFichasDicLinhas(const std::string& ficha);

private:
    Banco& banco_;
    std::vector<Ficha> fichas_;
    std::vector<std::string> pastas_;
    Ficha fichaAtual_;
    std::map<int, std::string> mascaras_, simbolos_;
    std::map<std::string, std::vector<CampoLayout>> layouts_;
};

}  // namespace velt
