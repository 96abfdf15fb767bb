/*
 * Records verification findings as rows of ERRO_PENDENCIA. The store loads every message of
 * CB_MENSAGENS once and prepares one insert statement. It asks the dictionary for a form's
 * description and folder only the first time that form is seen. Each item gets its message text
 * with the arguments filled in, a class, a line and a locating text. The store counts items and
 * errors as it inserts and deletes.
 */
#include "verify/pendencias.hpp"

#include "store/banco.hpp"
#include "store/dicionario.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace velt {

namespace {

// Unless simples is set, the digits are zero-padded to a width of 2 for 0..99, 3 for 100..999 and
// 4 otherwise, with the sign in front: 5 gives "05" and -5 gives "-0005". The negation is done in
// long long so that INT_MIN does not overflow.
std::string numeroLinha(int n, bool simples) {
    if (simples) return std::to_string(n);
    const long long v = n;
    std::string d = std::to_string(v < 0 ? -v : v);
    const std::size_t largura = n >= 0 && n <= 99 ? 2 : n >= 100 && n <= 999 ? 3 : 4;
    if (d.size() < largura) d.insert(0, largura - d.size(), '0');
    return n < 0 ? "-" + d : d;
}

// A missing marker leaves the text unchanged, and later occurrences of the marker stay.
void substituiPrimeiro(std::string& texto, const std::string& marca, const std::string& valor) {
    const auto pos = texto.find(marca);
    if (pos != std::string::npos) texto.replace(pos, marca.size(), valor);
}

}  // namespace

std::string MontaSequencia(const std::string& sequencia, int linhaMensagem, int linhaDada, const std::string& ficha) {
    if (linhaMensagem == 0 && linhaDada == 0) return sequencia;
    const bool ficha10 = ficha == "10";
    const std::string prefixo = sequencia.empty() ? std::string() : sequencia + " - ";
    if (linhaMensagem != 0 && linhaMensagem != -1)
        // On form "10" the message line is not shown: only the sequence part remains.
        return ficha10 ? sequencia : prefixo + "Linha " + numeroLinha(linhaMensagem, false);
    if (linhaDada != 0) return prefixo + "Linha " + numeroLinha(linhaDada, ficha10);
    return {};
}

std::string PreencheArgumentos(std::string texto, const std::string& arg1, const std::string& arg2) {
    substituiPrimeiro(texto, "#1", arg1);
    substituiPrimeiro(texto, "#2", arg2);
    return texto;
}

// Codes and classes are trimmed, while texts are kept as stored. A repeated code keeps its last
// row.
RegistroPendencias::RegistroPendencias(Banco& banco, const Dicionario& dicionario)
    : banco_(banco), dicionario_(dicionario) {
    // The whole message table at once: a run looks codes up many times.
    auto r = banco_.consulta("SELECT CO_MENSAGEM, No_Mensagem, In_Mensagem, IN_LINHA FROM CB_MENSAGENS");
    for (size_t i = 0; i < r.tamanho(); ++i) {
        mensagens_[apara(textoDe(r.linhas[i][0]))] = Mensagem{textoDe(r.linhas[i][1]), apara(textoDe(r.linhas[i][2])),
                                                              static_cast<int>(inteiroDe(r.linhas[i][3]))};
    }
    insere_ = std::make_unique<SQLite::Statement>(
        banco_.db(),
        "INSERT INTO ERRO_PENDENCIA (Nu_Mensagem, No_Mensagem, In_Mensagem, No_Ficha, No_Descricao, No_Pasta, "
        "Co_Linha, Co_Coluna, CO_SEQUENCIA, CO_ESTABELECIMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

RegistroPendencias::~RegistroPendencias() = default;

const RegistroPendencias::Mensagem* RegistroPendencias::mensagem(const std::string& codigo) {
    const auto it = mensagens_.find(codigo);
    return it == mensagens_.end() ? nullptr : &it->second;
}

// The returned pair stays in the map for the store's whole life, and the insert's bindNoCopy
// relies on that.
const std::pair<std::string, std::string>& RegistroPendencias::atributosFicha(const std::string& ficha) {
    auto it = fichas_.find(ficha);
    if (it == fichas_.end()) {
        it = fichas_
                 .emplace(ficha, std::make_pair(textoDe(dicionario_.BuscaAtributoFicha(ficha, AF_No_Descricao)),
                                                textoDe(dicionario_.BuscaAtributoFicha(ficha, AF_No_Pasta))))
                 .first;
    }
    return it->second;
}

// Classes "2" and "3" count as errors; an unknown code does not.
bool RegistroPendencias::ehErro(const std::string& codigo) {
    const Mensagem* m = mensagem(codigo);
    return m && (m->classe == "2" || m->classe == "3");
}

// The code is trimmed before both the look-up and the insert. An unknown code still gets a row, as
// a warning with placeholder text, and its line and sequence are taken as given.
void RegistroPendencias::IncluiPendencia(const std::string& codigoDado, const std::string& ficha,
                                         const LocalPendencia& local) {
    const std::string codigo = apara(codigoDado);
    int coLinha = local.linha.value_or(0);
    std::string sequencia = local.sequencia;
    std::string texto, classe;

    if (const Mensagem* m = mensagem(codigo)) {
        texto = PreencheArgumentos(m->texto, local.arg1, local.arg2);
        // A class outside 2..5 would hide the item from every list: it counts as a warning.
        classe = ehErro(codigo) ? ClasseErro : ClasseAviso;
        // Items with the sequence "Total" keep the given sequence and line untouched.
        if (local.sequencia != "Total") {
            const int dada = local.linha.value_or(0);
            // When no line is given, the message's own line is stored. A message line of 12 gives
            // Co_Linha 12 and a sequence ending in "Linha 12".
            if (dada == 0) coLinha = m->linha;
            sequencia = MontaSequencia(local.sequencia, m->linha, dada, ficha);
        }
    } else {
        texto = "*** Falta descrição da mensagem.*** " + codigo;
        classe = ClasseAviso;
    }

    const auto& [descricao, pasta] = atributosFicha(ficha);
    const std::string numeroFicha = ficha.substr(0, 3);
    // every value outlives the statement's run: bound without copies
    auto& st = *insere_;
    st.reset();
    st.bindNoCopy(1, codigo);
    st.bindNoCopy(2, texto);
    st.bindNoCopy(3, classe);
    st.bindNoCopy(4, numeroFicha);
    st.bindNoCopy(5, descricao);
    st.bindNoCopy(6, pasta);
    st.bind(7, coLinha);
    if (local.coluna)
        st.bind(8, *local.coluna);
    else
        st.bind(8);
    st.bindNoCopy(9, sequencia);
    // A blank establishment is stored as NULL; a filled one is stored untrimmed.
    if (!apara(local.estabelecimento).empty())
        st.bindNoCopy(10, local.estabelecimento);
    else
        st.bind(10);
    st.exec();
    ++incluidas_;
    if (classe == ClasseErro) ++erros_;
}

// The counts drop by the number of rows the DELETE removed. The error count drops only when the
// trimmed code has an error class.
void RegistroPendencias::ExcluiPendencias(const std::string& codigo) {
    const int excluidas = banco_.executa("DELETE FROM ERRO_PENDENCIA WHERE Nu_Mensagem = ?", codigo);
    incluidas_ -= excluidas;
    if (ehErro(apara(codigo))) erros_ -= excluidas;
}

// An empty table is left untouched (a bare DELETE rewrites the header's change
// counter); a filled one is emptied at once by the bare DELETE, not row by row.
void LimpaPendencias(Banco& banco) {
    if (!banco.consulta("SELECT 1 FROM ERRO_PENDENCIA LIMIT 1").vazio()) banco.executa("DELETE FROM ERRO_PENDENCIA");
}

}  // namespace velt
