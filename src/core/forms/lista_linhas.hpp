#pragma once
// The rows of a list form (05 assets abroad, 06 partners, 08 compensations,
// 09 suspended debts) of one declaration: read in list order, inserted,
// changed, deleted and renumbered with bound statements, with totals and the
// 999-row limit. The checks of each form's "&Ok" live in fichas_lista.hpp.
#include "base/moeda.hpp"
#include "forms/regra_campo.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velt {

class Banco;

inline constexpr int kMaximoLinhasLista = 999;

// Column name -> value as text. Amounts use "." ("1234.5"); flags "0"/"1".
struct MenorSemCaixa {
    bool operator()(const std::string& a, const std::string& b) const;
};
using CamposLinha = std::map<std::string, std::string, MenorSemCaixa>;

enum class TipoColunaLista { Texto, Valor, SimNao };
struct ColunaLista {
    const char* nome;
    TipoColunaLista tipo = TipoColunaLista::Texto;
    // The field's rule (CriticaColunaLista): its caption, and characters of a
    // text or integer digits of an amount (0: the column is a code the form's
    // checks look up).
    const char* legenda = "";
    int tamanho = 0;
    CaracteresCampo caracteres = CaracteresCampo::TextoLivre;
};

struct DefinicaoLista {
    const char* ficha;
    const char* tabela;
    const char* colunaOrdem;  // the running number: "N" or "Nu_Ordem"
    const char* ordenacao;    // the list's order (ORDER BY body)
    std::vector<ColunaLista> colunas;  // the edited columns
};
// The definition of form "05", "06", "08" or "09"; nullptr for any other.
const DefinicaoLista* DefinicaoDaLista(std::string_view ficha);

struct RegistroLista {
    int64_t id = 0;  // rowid
    int ordem = 0;   // running number as stored
    CamposLinha campos;

    std::string texto(const std::string& coluna) const;  // trimmed; "" when absent
    Moeda valor(const std::string& coluna) const;
};

class ListaFicha {
public:
    ListaFicha(Banco& banco, const DefinicaoLista& definicao, int64_t declaracao);

    const DefinicaoLista& definicao() const { return def_; }
    int64_t declaracao() const { return declaracao_; }
    Banco& banco() { return banco_; }

    // Reads the rows again in list order.
    void carrega();
    const std::vector<RegistroLista>& linhas() const { return linhas_; }
    int quantidade() const { return static_cast<int>(linhas_.size()); }
    bool podeIncluir() const { return quantidade() < kMaximoLinhasLista; }
    // Index of a row by rowid or by running number; -1 when absent.
    int indiceDoId(int64_t id) const;
    int indiceDaOrdem(int ordem) const;

    // A new row numbered after the last, then every row renumbered; its rowid.
    int64_t inclui(const CamposLinha& campos);
    // Changes a row, then renumbers.
    void altera(int64_t id, const CamposLinha& campos);
    // Deletes a row; the others keep their numbers until the next save.
    void exclui(int64_t id);
    // Running numbers 1, 2, 3, ... in list order.
    void renumera();

    Moeda total(const std::string& coluna) const;

private:
    void grava(const char* sql, const CamposLinha& campos, int64_t ultimo);

    Banco& banco_;
    const DefinicaoLista& def_;
    int64_t declaracao_;
    std::vector<RegistroLista> linhas_;
};

}  // namespace velt
