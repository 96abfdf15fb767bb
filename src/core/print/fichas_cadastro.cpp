// Page heading, title block and the registration forms "01", "02" and "03".
#include "print/impressao_fichas.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"

namespace velt {

namespace {

// One '@' per digit: the fourteen CNPJ digits fill the places in order.
constexpr const char* kMascaraCnpj = "@@.@@@.@@@/@@@@-@@";


}  // namespace

// Every heading except the first starts a new page. A cancelled print returns before drawing and
// without counting the page. The count is raised before it is printed, so the first page reads
// "Pag.1".
void ImpressaoFichas::Ident_Ficha(const std::string& ficha) {
    if (pagina != 0) imp_.NovaPagina();
    if (imp_.Cancelado()) return;
    imp_.Tamanho(9);
    imp_.Negrito(false);
    imp_.Linha();
    imp_.Linha();
    ++pagina;
    imp_.x = kMargemEsquerda;
    imp_.Texto("CNPJ " + FormataTexto(perfil_.Nu_CNPJ.str(), kMascaraCnpj) +
               " Declaração Simplificada PJ - Simples" + " Ano-calendário:" + AnoDeclaracao(p_, perfil_) + " ");
    imp_.ImprimeADireita("VELT 2008 Pag." + std::to_string(pagina));
    imp_.Tamanho(11);
    imp_.Negrito(true);
    imp_.Regua();
    imp_.Desce(0.25);
    imp_.Linha(titulo(ficha));
}

// The opening block of the whole declaration starts a new page only when a page was already
// counted, and it adds no page to the count.
void ImpressaoFichas::CabecalhoDeclaracao() {
    if (pagina != 0) imp_.NovaPagina();
    imp_.Tamanho(12);
    imp_.Negrito(true);
    imp_.Linha();
    imp_.Texto("MINISTÉRIO DA FAZENDA");
    imp_.ImprimeADireita("DECLARAÇÃO SIMPLIFICADA DA");
    imp_.Texto("KVB - AUTORIDADE TRIBUTÁRIA");
    imp_.ImprimeADireita("PESSOA JURÍDICA - SIMPLES");
    imp_.Regua();
    imp_.Desce(0.5);
    const std::string nome = "VELT 2008 - SIMPLES";
    // Centres the name: half the width left over by the text at size 12, moved 3 to the right.
    imp_.x = (imp_.largura() - LarguraTexto(nome, 12)) / 2 + 3;
    imp_.Linha(nome);
    imp_.Desce(0.5);
    imp_.Regua();
    imp_.Desce(0.25);
    imp_.ProcessaEventos();
}

void ImpressaoFichas::rotuloADireita(const std::string& esquerda, const std::string& direita) {
    imp_.Texto(esquerda);
    imp_.ImprimeADireita(direita);
}

// With `fichaCorrente` set, the form gets its own page heading. Otherwise the caller's opening
// block is drawn and the title follows on the same page. Returns false when cancelled, after the
// rule is drawn, so callers stop before the body.
bool ImpressaoFichas::tituloCadastro(const std::string& ficha, const std::function<void()>& abertura) {
    if (fichaCorrente) {
        Ident_Ficha(ficha);
    } else {
        abertura();
        imp_.ProximaLinha();
        imp_.Linha(titulo(ficha));
    }
    imp_.Desce(0.25);
    imp_.Regua();
    if (imp_.Cancelado()) return false;
    imp_.Tamanho(9);
    imp_.Negrito(false);
    imp_.NovaLinha();
    return true;
}

void ImpressaoFichas::ImprimeFicha01() {
    const PerfilDeclaracao& d = perfil_;
    const std::string ano = AnoDeclaracao(p_, perfil_);
    const bool continua = tituloCadastro("01", [&] {
        CabecalhoDeclaracao();
        imp_.Negrito(true);
        imp_.Tamanho(11);
    });
    if (!continua) return;
    rotuloADireita("CNPJ: " + FormataTexto(d.Nu_CNPJ.str(), kMascaraCnpj), "Ano-calendário: " + ano);

    imp_.ProximaLinha();
    const std::string inicio(d.Da_PeriodoInicial.aparado());
    // The period prints only when its start is not blank, "0000" or "0". Each date is a ddmm value
    // with the year appended: "0103" and "2008" give "01/03/2008".
    const bool temPeriodo = !inicio.empty() && inicio != "0000" && inicio != "0";
    const std::string periodo = "Período: " + FormataTexto(inicio + ano, "@@/@@/@@@@") + "  a  " +
                                FormataTexto(std::string(d.Da_PeriodoFinal.aparado()) + ano, "@@/@@/@@@@");
    // Situation "1" prints the event and its date. The period then goes on the date's line,
    // right-aligned; otherwise it goes on the situation line.
    if (d.In_SituacaoDeclaracao == "1") {
        rotuloADireita("Situação da Declaração: Especial", "Evento: " + NomeEvento(d.In_Evento.str()));
        imp_.ProximaLinha();
        imp_.Texto("Data do Evento:  " + FormataTexto(d.Da_Evento.str(), "@@/@@/@@@@"));
    } else {
        imp_.Texto("Situação da Declaração: Normal");
    }
    if (temPeriodo) imp_.ImprimeADireita(periodo);
    else imp_.Linha();

    imp_.ProximaLinha();
    if (d.In_ExclusaoSimples == "1") {
        const std::string exc(d.Da_ExclusaoSimples.str());
        // The last two characters of the exclusion date are taken as the month given to NomeMes,
        // and the form's year is appended.
        rotuloADireita("Exclusão do Simples: SIM", "Data dos Efeitos da Exclusão: " +
                                                       p_.banco->NomeMes(exc.substr(exc.size() - 2)) + "/" + ano);
    } else {
        imp_.Linha("Exclusão do Simples: NÃO");
    }
    imp_.ProximaLinha();
    if (d.In_Retificadora == "1")
        rotuloADireita("Retificadora: SIM", "Número do Recibo da Declaração Retificada: " +
                                                FormataTexto(d.Nu_ReciboRetificadora.str(), "@@@@@@@@@@-@@"));
    else
        imp_.Linha("Retificadora: NÃO");

    imp_.NovaLinha();
    imp_.Linha("Declaração Simplificada da Pessoa Jurídica - Simples");
    imp_.ProximaLinha();
    // Codes other than "1" and "2" print an empty line in place of the condition.
    imp_.Linha(d.In_Enquadramento == "1"   ? "Condição de Enquadramento: Microempresa"
               : d.In_Enquadramento == "2" ? "Condição de Enquadramento: Empresa de Pequeno Porte"
                                           : "");
    imp_.ProximaLinha();
    imp_.Linha(d.In_CriterioReceita == "1"   ? "Critério de Reconhecimento das Receitas: Caixa"
               : d.In_CriterioReceita == "2" ? "Critério de Reconhecimento das Receitas: Competência"
                                             : "");
    imp_.ProximaLinha();
    rotuloADireita("Ativos no Exterior: " + TextoSimNao(d.In_AtivosExterior.str()) + "  " +
                       "Optante pelo Refis: " + TextoSimNao(d.In_Refis.str()) + "  " +
                       "Optante pelo Paes: " + TextoSimNao(d.In_Paes.str()),
                   "Contribuinte do IPI: " + TextoSimNao(d.In_IPI.str()));
    imp_.NovaLinha();
    for (const char* l : {"A Pessoa Jurídica se dedica exclusivamente às seguintes atividades: Creche, Pré-escola,",
                          "Estabelecimento de  Ensino Fundamental, Centro de Formação de Condutores de Veículos",
                          "Automotores de  Transporte Terrestre de Passageiros e de Cargas, Agência Lotérica ou"}) {
        imp_.ProximaLinha();
        imp_.Linha(l);
    }
    imp_.ProximaLinha();
    imp_.Linha("Agência Terceirizada de Correios: " + TextoSimNao(d.In_PercentuaisMajorados.str()));

    // Prints the contributor answer. Only a "1" adds the agreement question, and only a "1" there
    // adds the start month and the limit question, the latter placed at x = 7.
    auto convenio = [&](const std::string& contribuinte, std::string_view flag, const char* legenda,
                        std::string_view temConvenio, const std::string& mes, std::string_view limite) {
        imp_.NovaLinha();
        imp_.Linha(contribuinte + TextoSimNao(flag));
        if (flag != "1") return;
        imp_.ProximaLinha();
        imp_.Linha(legenda + TextoSimNao(temConvenio));
        if (temConvenio != "1") return;
        imp_.ProximaLinha();
        imp_.Linha("  Convênio Vigente desde: " + p_.banco->NomeMes(mes));
        imp_.ProximaLinha();
        imp_.Linha("  O Limite de Empresa de Pequeno Porte estabelecido pelo Convênio é diferente do");
        imp_.Desce(0.25);
        imp_.x = 7;
        imp_.Linha("Limite estabelecido para a União: " + TextoSimNao(limite));
    };
    convenio("Contribuinte do ICMS: ", d.In_ICMS.str(), "  Convênio com Unidade Federada: ", d.In_ConvenioEstado.str(),
             d.Da_MesInicioConvenioEstado.str(), d.In_LimiteConvenioEstado.str());
    convenio("Contribuinte do ISS: ", d.In_ISS.str(), "  Convênio com Município ou Distrito Federal: ",
             d.In_ConvenioMunicipio.str(), d.Da_MesInicioConvenioMunicipio.str(), d.In_LimiteConvenioMunicipio.str());
    imp_.Linha();
    imp_.Linha();
}

void ImpressaoFichas::ImprimeFicha02() {
    // The declaration's registration row is read by its key. Without a row nothing is printed and
    // the page count is unchanged.
    const auto r = p_.banco->consulta("SELECT * FROM DECLARACAO WHERE In_Declaracao = ?",
                                      static_cast<int64_t>(perfil_.In_Declaracao));
    if (r.vazio()) return;
    auto c = [&](const char* coluna) { return r.texto(0, coluna); };
    imp_.Tamanho(11);
    const bool continua = tituloCadastro("02", [&] {
        imp_.Negrito(true);
        imp_.Regua();
    });
    if (!continua) return;
    imp_.Texto("Nome Empresarial:  ");
    imp_.ImprimeTextoQuebrado(75, c("No_Nome_Empresarial"), 20);
    imp_.NovaLinha();
    imp_.Linha("Código da Natureza Jurídica:");
    const std::string natureza = apara(c("Co_Natureza_Juridica"));
    if (!natureza.empty()) {
        imp_.ProximaLinha();
        // Pads the code to four characters before splitting it: "1234" prints "123-4 - ", and
        // "123" prints "123-  - ". The name lookup uses the trimmed code.
        const std::string cod = natureza + std::string(4 - std::min<size_t>(4, natureza.size()), ' ');
        imp_.Texto(cod.substr(0, 3) + "-" + cod.substr(3, 1) + " - ");
        imp_.ImprimeTextoQuebrado(
            82, p_.banco->BuscaCampo("CB_NATUREZA_JURIDICA", "No_Natureza_Juridica", "Co_Natureza_Juridica", natureza),
            10);
    }
    imp_.NovaLinha();
    imp_.Linha("Tipo de Logradouro: " + p_.banco->NomeTipoLogradouro(c("Co_Tipo_Logradouro")));
    imp_.NovaLinha();
    imp_.Texto("Logradouro: ");
    imp_.ImprimeTextoQuebrado(75, c("No_Logradouro"), 14);
    imp_.NovaLinha();
    rotuloADireita("Número:  " + c("Nu_Numero"), "Complemento:  " + c("No_Complemento"));
    imp_.NovaLinha();
    imp_.Linha("Bairro/Distrito:  " + c("No_Bairro"));
    imp_.NovaLinha();
    imp_.Texto("UF:  " + c("Co_UF_Logradouro"));
    // Fixed x positions place the municipality label and name in columns after the state.
    imp_.x = 24;
    imp_.Texto("Município:  ");
    const std::string municipio = apara(c("Co_Municipio"));
    if (!municipio.empty()) {
        imp_.x = 34;
        imp_.Texto(p_.banco->BuscaCampo("CB_MUNICIPIO", "No_Municipio", "Co_Municipio", municipio));
    }
    imp_.ImprimeADireita("CEP:  " + FormataTexto(c("Nu_CEP_UF_Logradouro"), "@@@@@-@@@"));
    imp_.NovaLinha();
    imp_.Linha("DDD:  " + c("Nu_DDD_Logradouro") + std::string(20, ' ') + "Telefone:  " + c("Nu_Telefone"));
    imp_.NovaLinha();
    imp_.Linha("DDD:  " + c("Nu_DDD_Fax") + std::string(20, ' ') + "FAX:  " + c("Nu_Fax"));
    imp_.NovaLinha();
    rotuloADireita("Caixa Postal:  " + c("Nu_Caixa_Postal"), "UF:  " + c("Co_UF_Caixa_Postal") + std::string(30, ' ') +
                                                                 "CEP:  " +
                                                                 FormataTexto(c("Nu_CEP_Caixa_Postal"), "@@@@@-@@@"));
    imp_.NovaLinha();
    imp_.Texto("Correio Eletrônico: ");
    imp_.ImprimeTextoQuebrado(75, c("No_Email"), 21);
    imp_.Linha();
    imp_.Linha();
    // Unless printing was cancelled, the page count goes up by one. Because the count is then not
    // zero, the next form heading starts a new page.
    if (!imp_.Cancelado()) ++pagina;
}

void ImpressaoFichas::ImprimeFicha03() {
    // With no row, every field reads as empty text and the form prints with blanks.
    const auto r = AbreTabelaFicha(tabela("03"), nullptr);
    auto c = [&](const char* coluna) { return r.vazio() ? std::string() : r.texto(0, coluna); };
    imp_.Negrito(true);
    imp_.Tamanho(11);
    Ident_Ficha("03");
    imp_.Desce(0.25);
    imp_.Regua();
    imp_.Desce(0.25);
    imp_.Tamanho(9);
    if (imp_.Cancelado()) return;
    // Column names are built from a prefix and the person's suffix, for example "Nu_CPF_" and
    // "Representante". The CRC line uses fixed column names and prints only when `crc` is true.
    auto pessoa = [&](const char* titulo, const std::string& sufixo, bool crc) {
        imp_.NovaLinha();
        imp_.Negrito(true);
        imp_.Linha(titulo);
        imp_.Negrito(false);
        imp_.Desce(0.25);
        imp_.Texto("Nome: ");
        imp_.ImprimeTextoQuebrado(80, c(("No_" + sufixo).c_str()), 9);
        imp_.NovaLinha();
        imp_.Linha("CPF:  " + FormataTexto(apara(c(("Nu_CPF_" + sufixo).c_str())), "@@@.@@@.@@@-@@"));
        if (crc) {
            imp_.NovaLinha();
            imp_.Linha("CRC:  " + c("Nu_CRC_Responsavel") + std::string(8, ' ') + "UF:  " + c("Co_UF_CRC_Responsavel"));
        }
        imp_.NovaLinha();
        imp_.Linha("DDD:  " + c(("Nu_DDD_Telefone_" + sufixo).c_str()) + std::string(19, ' ') + "Telefone:  " +
                   c(("Nu_Telefone_" + sufixo).c_str()) + std::string(25, ' ') + "Ramal:  " +
                   c(("Nu_Ramal_" + sufixo).c_str()));
        imp_.NovaLinha();
        imp_.Linha("DDD:  " + c(("Nu_DDD_Fax_" + sufixo).c_str()) + std::string(19, ' ') + "Fax:  " +
                   c(("Nu_Fax_" + sufixo).c_str()));
        imp_.NovaLinha();
        imp_.Texto("Correio Eletrônico: ");
        imp_.ImprimeTextoQuebrado(75, c(("No_Email_" + sufixo).c_str()), 22);
    };
    pessoa("DADOS DO REPRESENTANTE DA PESSOA JURÍDICA", "Representante", false);
    imp_.Linha();
    pessoa("DADOS DO RESPONSÁVEL PELO PREENCHIMENTO", "Responsavel", true);
}

}  // namespace velt
