/*
 * Walks the import file line by line through the state's position and record counter, finds each
 * record's form and layout, and rejects bad records before their fields are read. Obtem_Tipo peeks
 * at the type without consuming the record. Obtem_Registro_TXT consumes the line and runs its
 * checks in order: readable bytes, a form the declaration has, the layout's length, the key, then
 * duplicates. The first failure writes an error row and returns "". A key that passes is held in
 * the state until GravaChaveTXT stores it in Chaves_TXT and in the in-memory set that later
 * duplicate checks consult.
 */
#include "import/registro_txt.hpp"

#include "decfile/campos_registro.hpp"
#include "import/critica_chave.hpp"
#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/texto.hpp"

#include <algorithm>
#include <string_view>

namespace velt {

namespace {
// Keys are kept per declaration: declaration 12 with key "ABC" becomes "12|ABC".
std::string chaveConjunto(std::int64_t declaracao, const std::string& chave) {
    return std::to_string(declaracao) + "|" + chave;
}
}  // namespace

RegistroLido LeRegistro(EstadoImportacao& e) {
    const auto l = e.arquivo.linha(e.posicao);
    e.posicao = l.proxima;
    ++e.ContaRegistro;
    RegistroLido r;
    r.texto = l.texto;
    // A line shorter than the three type characters gives 0, so the unsigned length cannot wrap.
    r.tamanhoResto = l.tamanho > 3 ? l.tamanho - 3 : 0;
    return r;
}

void LerDummy(EstadoImportacao& e) { LeRegistro(e); }

std::string Obtem_Tipo(EstadoImportacao& e) {
    for (;;) {
        if (e.posicao >= e.arquivo.tamanho()) return {};
        const auto l = e.arquivo.linha(e.posicao);
        // Only an empty line that is terminated is skipped. An unterminated empty tail is not
        // counted, and its blank type is returned.
        if (l.terminada && l.tamanho == 0) {
            e.posicao = l.proxima;
            ++e.ContaRegistro;
            continue;
        }
        std::string tipo = l.texto.substr(0, 3);
        // A short line is padded so the type always has three characters: "R1" gives "R1 ".
        tipo.resize(3, ' ');
        if (tipo.rfind("T9", 0) == 0) tipo = "T9 ";
        return tipo;
    }
}

int Obtem_IndFicha(EstadoImportacao& e, const std::string& tipo) {
    // The form number is the second and third characters of the type: "R07" gives "07", which is
    // matched as a prefix of each form name in the declaration's list.
    const std::string n = tipo.size() >= 3 ? tipo.substr(1, 2) : std::string();
    e.layout = nullptr;
    e.indiceFicha = kSemFicha;
    e.fichaAtual.clear();
    for (size_t i = 0; i < e.fichas.size(); ++i)
        if (!n.empty() && e.fichas[i].ficha.rfind(n, 0) == 0) {
            e.indiceFicha = static_cast<int>(i);
            e.fichaAtual = e.fichas[i].ficha;
            e.layout = &e.p.dicionario->SQLDicFichasDicLinhas(e.fichaAtual);
            // An empty layout counts as none, which Obtem_Registro_TXT then rejects as outside the
            // profile.
            if (e.layout->empty()) e.layout = nullptr;
            return e.indiceFicha;
        }
    // A form the declaration does not have still names the error rows.
    if (!n.empty() && e.p.dicionario->ficha(n)) e.fichaAtual = n;
    return kSemFicha;
}

std::string Obtem_Registro_TXT(EstadoImportacao& e) {
    e.registroValido = true;
    const RegistroLido r = LeRegistro(e);
    e.rotulo = r.texto.substr(0, 3);
    const int indice = Obtem_IndFicha(e, e.rotulo);

    const std::string_view texto(r.texto);
    // Only the bytes after the three type characters are tested.
    if (!TestaBytesLeitura(texto.substr(std::min<std::size_t>(3, texto.size())))) {
        ErroRegistro(e, 1, msg::RegistroComCaractereInvalido);
        return {};
    }
    if (indice == kSemFicha || !e.layout) {
        ErroRegistro(e, 1, msg::RegistroForaDoPerfil);
        return {};
    }
    // The expected rest is the layout's record size less 5: a size of 105 expects 100 characters
    // after the type.
    const int esperado = e.layout->front().nuTamanhoRegistro - 5;
    if (esperado < 0 || r.tamanhoResto != static_cast<std::uint64_t>(esperado)) {
        ErroRegistro(e, 0, msg::TamanhoRegistroInvalido);
        return {};
    }
    if (!CriticaChaveTXT(e, r.texto)) return {};
    // The first 24 characters, trimmed, are the key used to detect duplicates.
    if (VerificaDuplicataTXT(e, r.texto.substr(0, 24)) == 1) {
        ErroRegistro(e, 0, msg::RegistroDuplicado);
        return {};
    }
    return r.texto;
}

int VerificaDuplicataTXT(EstadoImportacao& e, const std::string& chave) {
    const std::string c(Apara(chave));
    if (e.chaves.count(chaveConjunto(e.perfil.In_Declaracao, c))) {
        // A duplicate clears the held key, so a later GravaChaveTXT does not store a stale key
        // from an earlier record.
        e.chaveRetida.clear();
        return 1;
    }
    e.chaveRetida = c;
    return 0;
}

void GravaChaveTXT(EstadoImportacao& e) {
    const std::int64_t declaracao = e.perfil.In_Declaracao;
    auto& st = e.tabelas.comando("INSERT INTO Chaves_TXT (In_Declaracao, CO_CHAVE) VALUES (?, ?)");
    st.bind(1, declaracao);
    st.bind(2, e.chaveRetida);
    st.exec();
    e.chaves.insert(chaveConjunto(declaracao, e.chaveRetida));
}

}  // namespace velt
