/*
 * Collects the import's problems in memory and later turns them into ERRO_PENDENCIA rows.
 * GravaErroImportacao and ErroRegistro append an ErroImportacao to the run state, stamped with the
 * form being read. DescreveErros resolves each error into display text, looking up message classes
 * and field descriptions in the database through caches that live for one call.
 * GravaErrosPendencia writes the described rows with one prepared insert inside a single
 * transaction.
 */
#include "import/erros_importacao.hpp"
#include "store/transacao.hpp"

#include "store/programa.hpp"
#include "base/texto.hpp"

#include <fmt/format.h>

#include <map>

namespace velt {

void GravaErroImportacao(EstadoImportacao& e, int registro, const std::string& rotulo, int campo,
                         const std::string& codigo, const std::string& arg1, const std::string& arg2,
                         int descricaoCampo) {
    ErroImportacao x;
    x.registro = registro;
    x.rotulo = rotulo;
    x.campo = campo;
    x.codigo = codigo;
    x.arg1 = arg1;
    x.arg2 = arg2;
    // The form comes from the state at the moment of recording, so callers set fichaAtual before
    // they record an error for a record.
    x.ficha = e.fichaAtual;
    x.campoDescricao = descricaoCampo;
    e.erros.push_back(std::move(x));
}

void ErroRegistro(EstadoImportacao& e, int campo, const std::string& codigo, int descricaoCampo) {
    // Takes the current record number and label from the state and passes no message arguments, so
    // it belongs to the record being read.
    GravaErroImportacao(e, e.ContaRegistro, e.rotulo, campo, codigo, {}, {}, descricaoCampo);
}

std::vector<LinhaErroImportacao> DescreveErros(Programa& p, const std::vector<ErroImportacao>& erros) {
    Banco& b = *p.banco;
    std::map<std::string, std::string> classes;
    std::map<std::pair<std::string, int>, std::string> campos;
    // The message class is cached per code. A code absent from CB_MENSAGENS, or one with a blank
    // class, gets class "1".
    auto classe = [&](const std::string& codigo) -> const std::string& {
        auto it = classes.find(codigo);
        if (it != classes.end()) return it->second;
        auto r = b.consulta("SELECT In_Mensagem FROM CB_MENSAGENS WHERE CO_MENSAGEM = ?", codigo);
        std::string c = r.vazio() ? std::string() : std::string(Apara(r.texto(0, "In_Mensagem")));
        return classes.emplace(codigo, c.empty() ? "1" : c).first->second;
    };
    // The description is cached per (form, field) pair. A pair with no dictionary row caches an
    // empty text, so each pair is queried at most once per call.
    auto descricaoCampo = [&](const std::string& ficha, int campo) -> const std::string& {
        auto chave = std::make_pair(ficha, campo);
        auto it = campos.find(chave);
        if (it != campos.end()) return it->second;
        auto r = b.consulta(
            "SELECT No_Descricao FROM DIC_LINHAS WHERE Nu_Ficha = ? AND In_Tipo_Apresentacao = 3 AND "
            "Nu_Linha_Corrida = ?",
            ficha, campo);
        return campos.emplace(chave, r.vazio() ? std::string() : std::string(Apara(r.texto(0, "No_Descricao"))))
            .first->second;
    };

    std::vector<LinhaErroImportacao> linhas;
    linhas.reserve(erros.size());
    for (const auto& x : erros) {
        LinhaErroImportacao l;
        // The record number is zero-padded to five digits, so 42 becomes "00042"; larger numbers
        // are written in full.
        l.CO_SEQUENCIA = fmt::format("{:05d}", x.registro);
        l.No_Pasta = x.rotulo;
        // The form number is the label's last two characters, so "R05" gives "05"; a label shorter
        // than two characters is used whole.
        l.Nu_Ficha = x.rotulo.size() >= 2 ? x.rotulo.substr(x.rotulo.size() - 2) : x.rotulo;
        // Header and trailer labels get fixed names. Any other label takes its name from the
        // dictionary, and the name stays empty when there is no form or no dictionary.
        if (x.rotulo == kRotuloHeader)
            l.No_Ficha = "Header da Declaração";
        else if (x.rotulo.rfind("T9", 0) == 0)
            l.No_Ficha = "Trailler da Declaração";
        else if (const Ficha* f = x.ficha.empty() || !p.dicionario ? nullptr : p.dicionario->ficha(x.ficha))
            l.No_Ficha = std::string(Apara(f->texto(AF_No_Descricao)));
        l.Co_Linha = x.campo;
        if (x.campo != 0) l.No_Campo = fmt::format("Campo {:02d}", x.campo);
        // A description is added only when the form was named. campoDescricao overrides the field
        // number: an error on field 4 with campoDescricao 2 reads "Campo 04 - <description of
        // field 2>".
        if (!l.No_Ficha.empty() && !x.ficha.empty()) {
            const std::string& d = descricaoCampo(x.ficha, x.campoDescricao >= 0 ? x.campoDescricao : x.campo);
            if (!d.empty()) l.No_Campo += (l.No_Campo.empty() ? "" : " - ") + d + " \r\n";
        }
        l.Nu_Mensagem = x.codigo;
        l.In_Mensagem = classe(x.codigo);
        std::vector<std::string> args;
        // arg2 is passed only together with arg1, so an error that has only arg2 gets no
        // arguments.
        if (!x.arg1.empty()) {
            args.push_back(x.arg1);
            if (!x.arg2.empty()) args.push_back(x.arg2);
        }
        l.No_Mensagem = p.mensagens->TextoMensagem(x.codigo, args);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void GravaErrosPendencia(Programa& p, const std::vector<ErroImportacao>& erros) {
    // An empty list writes nothing and opens no transaction.
    if (erros.empty()) return;
    const auto linhas = DescreveErros(p, erros);
    Banco& b = *p.banco;
    // All rows go into one transaction, which is confirmed only after every insert has run.
    Transacao t(b.db());
    auto st = b.prepara(
        "INSERT INTO ERRO_PENDENCIA (CO_SEQUENCIA, No_Pasta, Nu_Ficha, No_Ficha, Co_Linha, No_Campo, Nu_Mensagem, "
        "In_Mensagem, No_Mensagem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& l : linhas) {
        // The same prepared statement is reset and rebound for each row.
        st.reset();
        st.bind(1, l.CO_SEQUENCIA);
        st.bind(2, l.No_Pasta);
        st.bind(3, l.Nu_Ficha);
        st.bind(4, l.No_Ficha);
        st.bind(5, l.Co_Linha);
        st.bind(6, l.No_Campo);
        st.bind(7, l.Nu_Mensagem);
        st.bind(8, l.In_Mensagem);
        st.bind(9, l.No_Mensagem);
        st.exec();
    }
    t.confirma();
}

}  // namespace velt
