#pragma once
// The profile of a declaration: its DECLARACAO row as the program reads it,
// one fixed-width record.
#include "store/dicionario.hpp"
#include "base/moeda.hpp"
#include "store/valor.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace velt {

struct Programa;

// Text of a fixed number of characters: a shorter text is padded with blanks
// on the right, a longer one is cut (characters, not bytes).
template <int N>
class TextoFixo {
public:
    TextoFixo() : s_(static_cast<size_t>(N), ' ') {}
    TextoFixo(std::string_view t) { atribui(t); }  // NOLINT: assignment from text is the point
    TextoFixo& operator=(std::string_view t) {
        atribui(t);
        return *this;
    }
    TextoFixo& operator=(const std::string& t) { return *this = std::string_view(t); }
    TextoFixo& operator=(const char* t) { return *this = std::string_view(t); }

    const std::string& str() const { return s_; }
    operator const std::string&() const { return s_; }  // NOLINT
    std::string_view aparado() const;
    friend bool operator==(const TextoFixo& a, std::string_view b) { return a.s_ == b; }
    friend bool operator==(const TextoFixo& a, const TextoFixo& b) { return a.s_ == b.s_; }

private:
    void atribui(std::string_view t);
    std::string s_;
};

template <int N>
void TextoFixo<N>::atribui(std::string_view t) {
    // Cut after N characters of UTF-8, then pad.
    size_t bytes = 0;
    int caracteres = 0;
    while (bytes < t.size() && caracteres < N) {
        const auto c = static_cast<unsigned char>(t[bytes]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        bytes += n;
        ++caracteres;
    }
    s_.assign(t.substr(0, std::min(bytes, t.size())));
    s_.append(static_cast<size_t>(N - caracteres), ' ');
}

template <int N>
std::string_view TextoFixo<N>::aparado() const {
    std::string_view v(s_);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

struct PerfilDeclaracao {
    std::int32_t In_Declaracao = 0;
    TextoFixo<14> Nu_CNPJ;
    TextoFixo<1> In_SituacaoDeclaracao;
    TextoFixo<1> In_Evento;
    TextoFixo<8> Da_Evento;
    TextoFixo<1> In_Retificadora{"0"};
    TextoFixo<12> Nu_ReciboRetificadora;
    TextoFixo<4> Da_PeriodoInicial;
    TextoFixo<4> Da_PeriodoFinal;
    std::int32_t Nu_MesesPeriodo = 0;
    TextoFixo<12> In_MesesPeriodo{"000000000000"};
    std::int16_t Nu_PriMesPeriodo = 0;
    std::int16_t Nu_UltMesPeriodo = 0;
    TextoFixo<1> In_FormaTributacao;
    TextoFixo<1> In_Enquadramento{"0"};
    TextoFixo<1> In_CriterioReceita{"0"};
    TextoFixo<1> In_ExclusaoSimples{"0"};
    TextoFixo<4> Da_ExclusaoSimples;
    TextoFixo<1> In_AtivosExterior{"0"};
    TextoFixo<1> In_Refis{"0"};
    TextoFixo<1> In_Paes{"0"};
    TextoFixo<1> In_PercentuaisMajorados{"0"};
    TextoFixo<1> In_IPI{"0"};
    TextoFixo<1> In_ICMS{"0"};
    TextoFixo<1> In_ConvenioEstado{"0"};
    TextoFixo<2> Da_MesInicioConvenioEstado;
    TextoFixo<1> In_LimiteConvenioEstado;
    TextoFixo<1> In_ISS{"0"};
    TextoFixo<1> In_ConvenioMunicipio{"0"};
    TextoFixo<2> Da_MesInicioConvenioMunicipio;
    TextoFixo<1> In_LimiteConvenioMunicipio;
    TextoFixo<150> No_Nome_Empresarial;
    TextoFixo<4> Co_Natureza_Juridica;
    TextoFixo<70> No_Natureza_Juridica;
    TextoFixo<2> Co_UF_Logradouro;
    Moeda Va_LimiteME;
    Moeda Va_LimiteEPP;
    Moeda Va_LimiteConvenio;

    bool aberta() const { return In_Declaracao != 0; }
    // A convênio applies when either convênio flag is "1".
    bool temConvenio() const { return In_ConvenioEstado == "1" || In_ConvenioMunicipio == "1"; }
    // Start month of the period (characters 3-4 of Da_PeriodoInicial); 0 when not a number.
    int mesInicial() const;
};

// Every field to its cleared value.
void LimpaPerfil(PerfilDeclaracao& perfil);
// Fills the profile from row `linha` of a DECLARACAO query (every column read as
// text, null as empty). No_Natureza_Juridica is left as it is.
void CarregaPerfil(PerfilDeclaracao& perfil, const Registros& r, size_t linha = 0);
// Reads the DECLARACAO row of `declaracao` into the profile; false when there is none.
bool CarregaPerfil(PerfilDeclaracao& perfil, class Banco& banco, std::int64_t declaracao);

// The monthly Simples form of the declaration: "04A", or "04B" with increased percentages.
std::string FichaSimples(const PerfilDeclaracao& perfil);
// The same from the value of In_PercentuaisMajorados.
std::string FichaSimples(std::string_view percentuaisMajorados);
// The reference year of the declaration of `perfil`: AnoCalendario when
// In_SituacaoDeclaracao is "0", AnoExercicio when it is "1".
std::string AnoDeclaracao(const Programa& p, const PerfilDeclaracao& perfil);

// The profile fields the dictionary line loader needs.
RegrasPerfilLinhas RegrasLinhas(const PerfilDeclaracao& perfil);

}  // namespace velt
