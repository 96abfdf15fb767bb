/*
 * Restores backup copies into the database. RecuperaCopias walks the selected copies: it checks
 * each file, then calls RecuperaCopiaSeguranca, again while the answer is Repetir.
 * RecuperaCopiaSeguranca checks the version, asks before replacing an existing declaration, and
 * inserts the lines in one transaction. It then checks the content and settles the new declaration
 * in separate steps, each reported to the optional passo hook. A failure is caught, turned into an
 * error number and text, and shown. The ResultadoCopia returned tells the run whether to go on,
 * skip the copy or stop.
 */
#include "backup/recupera_copia.hpp"

#include "backup/campo_copia.hpp"
#include "backup/confere_copia.hpp"
#include "backup/erros_copia.hpp"
#include "backup/formato_copia.hpp"
#include "backup/insere_linha_copia.hpp"
#include "backup/tabelas_copia.hpp"
#include "backup/verifica_copia.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"
#include "store/trata_erro.hpp"
#include "store/perfil.hpp"
#include "store/transacao.hpp"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace velt {

namespace {

constexpr const char* kEtapa = "Recuperando cópia de segurança da declaração";
constexpr int kSimNaoErro = 20;

// The error number and text set by the catch blocks and shown once, after the try.
struct Falha {
    int numero = 0;
    std::string texto;
};

// Only an open profile can match; the trimmed CNPJ, situation and type must all be equal.
bool mesmaDeclaracao(const PerfilDeclaracao& perfil, const CopiaListada& c) {
    return perfil.aberta() && perfil.Nu_CNPJ.aparado() == c.cnpj && perfil.In_SituacaoDeclaracao.aparado() == c.situacao &&
           perfil.In_Retificadora.aparado() == c.retificadora;
}

// Numbers 0..99 of the first two characters; -1 when they are not digits.
int numeroLinha(std::string_view l) {
    // "07..." gives 7 and the trailer "99" gives 99; the header "00" gives 0, which the restore
    // loop ignores.
    if (l.size() < 2 || l[0] < '0' || l[0] > '9' || l[1] < '0' || l[1] > '9') return -1;
    return (l[0] - '0') * 10 + (l[1] - '0');
}

std::string conteudoInvalido(const CopiaListada& c, const std::string& motivo) {
    return "A cópia de segurança " + c.arquivo.string() + " tem conteúdo inválido (" + motivo +
           ") e não foi recuperada.";
}

void passo(const OpcoesRecuperacao& o, PassoRecuperacao p) {
    if (o.passo) o.passo(p);
}

}  // namespace

std::int64_t DeclaracaoSubstituida(Programa& p, const CopiaListada& c) {
    auto st = p.banco->prepara(
        "SELECT In_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_SituacaoDeclaracao = ? AND In_Retificadora = ? "
        "ORDER BY In_Declaracao LIMIT 1",
        c.cnpj, c.situacao, c.retificadora);
    // With several matches the lowest key is taken; 0 is the "none" value the caller tests.
    return st.executeStep() ? st.getColumn(0).getInt64() : 0;
}

ResultadoCopia RecuperaCopiaSeguranca(Programa& p, Interacao& ui, const CopiaListada& copia, bool ultima,
                                      std::int64_t* nova, const OpcoesRecuperacao& opcoes) {
    ServicoMensagens& m = *p.mensagens;
    Banco& b = *p.banco;
    // Exact text comparison with the current database version; any difference stops this copy
    // before anything is read.
    if (copia.versao != kVersaoBanco) {
        ui.ocupado(false);
        ui.mostra("A versão da base de dados gravada\né diferente da versão atual.\n\nRecuperação da declaração atual "
                  "cancelada!",
                  Botoes::OkErro, m.tituloAplicacao());
        return ResultadoCopia::Falhou;
    }

    std::int64_t substituida = DeclaracaoSubstituida(p, copia);
    if (substituida != 0) {
        ui.ocupado(false);
        const int resp = m.ExibeMensagem(msg::SubstituiPorCopiaSeguranca, Botoes::SimNaoCancelar + 32, {},
                                         {TextoDeclaracao(p, substituida)});
        // No skips only this copy; any answer other than Yes or No stops the whole run.
        if (resp == Resposta::Nao) return ResultadoCopia::Pulada;
        if (resp != Resposta::Sim) return ResultadoCopia::Parar;
        // Cleared before the insert, so the window no longer shows the declaration about to be
        // replaced.
        if (opcoes.mostrada && mesmaDeclaracao(*opcoes.mostrada, copia)) LimpaPerfil(*opcoes.mostrada);
    } else {
        // -1 marks "nothing replaced": it fails the `> 0` test, so no delete happens.
        substituida = -1;
    }

    Falha falha;
    std::int64_t chave = 0;
    try {
        std::error_code ec;
        const auto bytes = LeArquivoCopia(copia.arquivo, ec);
        // A read failure becomes a system_error so it goes through the same catch as other file
        // errors.
        if (!bytes) throw std::system_error(ec);
        {
            // Leaving this block by return or exception before t.confirma() rolls back every
            // inserted row.
            Transacao t(b.db());  // the copy's rows: rolled back unless confirmed
            InsercaoCopia insercao(b, ui, substituida);
            for (std::string_view linha : LinhasArquivoCopia(*bytes)) {
                const int n = numeroLinha(linha);
                // Only lines of tables 1 to 11 are inserted; the trailer only moves the progress,
                // and any other line, the header included, is ignored.
                if (n >= 1 && n <= static_cast<int>(ListaTabelasBackup.size())) {
                    insercao.InsereLinhaCopia(n, linha);
                    ui.progresso(kEtapa, n, 99);
                    passo(opcoes, PassoRecuperacao::LinhaInserida);
                } else if (n == 99) {
                    ui.progresso(kEtapa, 99, 99);
                }
                ui.processaEventos();
                // Returning from inside the transaction's block rolls the partial insert back.
                if (ui.cancelado()) return ResultadoCopia::Pulada;  // the transaction rolls back
            }
            // No DECLARACAO line was inserted, so there is no new key; this fails the copy.
            if (insercao.chaveNova() == 0) throw ErroCampoCopia("cópia sem declaração");
            if (const auto motivo = ConfereConteudoCopia(b, insercao.chaveNova()))
                throw ErroCampoCopia(conteudoInvalido(copia, *motivo));
            // The key is set only just before the commit, so a nonzero chave later means the rows
            // are stored.
            chave = insercao.chaveNova();
            t.confirma();
        }
        passo(opcoes, PassoRecuperacao::Gravada);
        // Settled as the start-up recovery would settle it.
        b.executa("UPDATE DECLARACAO SET In_Operacao = 2 WHERE In_Declaracao = ?", chave);
        passo(opcoes, PassoRecuperacao::Estado2);
        if (substituida > 0) b.ExcluiDeclaracao(substituida);
        passo(opcoes, PassoRecuperacao::SubstituidaExcluida);
        b.executa("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 WHERE In_Declaracao = ?", chave);
        passo(opcoes, PassoRecuperacao::Concluida);
        // A window showing the now-deleted declaration is cleared; with -1 there is no match.
        if (opcoes.mostrada && opcoes.mostrada->In_Declaracao == substituida) LimpaPerfil(*opcoes.mostrada);
        if (nova) *nova = chave;
        return ResultadoCopia::Feita;
    } catch (const std::system_error& e) {
        falha = {NumeroErroArquivo(e.code()), e.code().message()};
    } catch (const ErroCampoCopia& e) {
        falha = {ErroCopia::TipoIncompativel, e.what()};
    } catch (const SQLite::Exception& e) {
        // The low byte of the extended error code is the primary SQLite result code.
        if ((e.getErrorCode() & 0xff) == SQLITE_CONSTRAINT)  // the same row twice, or a row the tables refuse
            falha = {ErroCopia::TipoIncompativel, conteudoInvalido(copia, "linhas repetidas ou incompatíveis")};
        else
            falha = {FalhaDiscoCheio(e, p.banco.get()) ? ErroCopia::DiscoCheio : 0, e.what()};
    }
    // Reached only when the commit happened and a settling step then failed.
    if (chave != 0) {
        // Failed while settling: the start-up recovery completes it; undo here what can be.
        b.RecuperaOperacoesPendentes();
    }

    ui.ocupado(false);
    // A drive that is not ready offers a retry; Repetir makes RecuperaCopias call again for the
    // same copy.
    if (falha.numero == ErroCopia::DiscoNaoPronto)
        return m.ExibeMensagem(msg::FalhaLeituraGravacao, Botoes::RepetirCancelarPergunta) == Resposta::Repetir
                   ? ResultadoCopia::Repetir
                   : ResultadoCopia::Falhou;
    // a full disk here is the program's own drive, not the drive of the copy
    const std::string texto = falha.numero == ErroCopia::DiscoCheio ? m.TextoMensagem(msg::DiscoCheio)
                                                                    : TextoErroCopia(m, falha.numero, falha.texto, "");
    // For the last copy there is nothing left to ask about, so only OK is offered.
    if (ultima) {
        ui.mostra(texto, Botoes::OkErro, m.tituloAplicacao());
        return ResultadoCopia::Falhou;
    }
    // No stops the run; any other answer counts this copy as failed and goes on.
    return ui.mostra(texto + "\n\nDeseja continuar com a recuperação da cópia de segurança?", kSimNaoErro,
                     m.tituloAplicacao()) == Resposta::Nao
               ? ResultadoCopia::Parar
               : ResultadoCopia::Falhou;
}

ResultadoCopias RecuperaCopias(Programa& p, Interacao& ui, const std::vector<CopiaListada>& copias,
                               const OpcoesRecuperacao& opcoes) {
    ResultadoCopias res;
    // The run ends early once a copy returned Parar.
    for (size_t i = 0; i < copias.size() && !res.parada; ++i) {
        const bool ultima = i + 1 == copias.size();
        if (opcoes.inicio) opcoes.inicio(static_cast<std::int64_t>(i));
        // A file that cannot be opened or fails its check counts as a failure; the run goes on
        // without asking.
        if (!VerificaCopiaSeguranca(copias[i].arquivo, *p.mensagens)) {
            ui.ocupado(false);
            p.mensagens->ExibeMensagem(msg::FalhaLeituraGravacao, Botoes::OkErro);
            ++res.falhas;
            continue;
        }
        ResultadoCopia r;
        // Retries end when the user cancels, leaving the last result, Repetir, which counts
        // neither as done nor failed.
        do {
            std::int64_t nova = 0;
            r = RecuperaCopiaSeguranca(p, ui, copias[i], ultima, &nova, opcoes);
            if (r == ResultadoCopia::Feita) {
                ++res.feitas;
                res.arquivos.push_back(copias[i].arquivo);
            }
        } while (r == ResultadoCopia::Repetir && !ui.cancelado());
        if (r == ResultadoCopia::Falhou) ++res.falhas;
        res.parada = r == ResultadoCopia::Parar;
    }
    // The success message appears only when at least one copy was restored and the run was not
    // stopped.
    if (res.feitas > 0 && !res.parada) {
        ui.progresso(kEtapa, 99, 99);
        ui.ocupado(false);
        ui.mostra(std::string(res.feitas == 1 ? "Declaração recuperada" : "Declarações recuperadas") + " com sucesso.",
                  Botoes::OkInformacao, p.mensagens->tituloAplicacao());
    }
    return res;
}

}  // namespace velt
