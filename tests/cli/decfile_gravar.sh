#!/usr/bin/env bash
# velt2008-cli gravar and validar: the blocking rule, the file and its folder,
# the destination questions answered by --sim/--nao, another destination, and
# the check of a written file.
source "$(dirname "$0")/apoio/comum.sh"
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
insere() { "$VELT_BIN/velt-teste-insere" "$tmp/p/VELT2008.mdb" "$@"; }

"$CLI" --pasta "$tmp/p" inicializar >/dev/null 2>&1
insere declaracao In_Declaracao=1 In_FormaTributacao=6 In_CriterioReceita=0 In_ICMS=1 In_ISS=1 \
  No_Nome_Empresarial='CONFECÇÕES EXEMPLO LTDA' Co_Natureza_Juridica=2062 Co_Atividade_Economica=0000000 \
  Co_Tipo_Logradouro=01 No_Logradouro='RUA DAS FLORES' Nu_Numero=100 No_Complemento='SALA 2' No_Bairro=CENTRO \
  Co_UF_Logradouro=SP Co_Municipio=7107 Nu_CEP_UF_Logradouro=01001000 Nu_DDD_Logradouro=0011 Nu_Telefone=32223333 \
  No_Email=contato@exemplo.com.br In_Importacao=0 >/dev/null
nome=11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL
pasta="$tmp/p/Declaracoes Gravadas/$nome"

# errors block the write: exit 1, no file
err=$("$CLI" --pasta "$tmp/p" gravar --declaracao 1 2>&1 >/dev/null); rc=$?
confere "erros: saída" 1 "$rc"
contem "erros: mensagem" "$err" "apresenta erros que impedem a gravação"
confere "erros: sem pasta" "não" "$([ -e "$pasta" ] && echo sim || echo não)"

# with forms 03 and 06 filled it is written into its own folder; the path is printed
sql "INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante, No_Responsavel,
  Nu_CPF_Responsavel) VALUES (1, 'JOSE DA SILVA', '12345678909', 'MARIA SOUZA', '98765432100');
  INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Percentual_Total, Va_Lucro,
  Va_Rendimentos, Va_IR_Retido_Fonte) VALUES (1, 1, '12345678909', 'JOSE DA SILVA', 100, 0, 0, 0)"
out=$("$CLI" --pasta "$tmp/p" gravar --cnpj 11222333000181 2>"$tmp/err"); rc=$?
confere "grava: saída" 0 "$rc"
confere "grava: caminho" "$pasta/$nome.DEC" "$out"
contem "grava: aviso final" "$(cat "$tmp/err")" "101190:"
contem "grava: nome dobrado" "$(head -c 120 "$pasta/$nome.DEC")" "CONFECCOES EXEMPLO LTDA"
out=$("$CLI" --pasta "$tmp/p" validar "$pasta/$nome.DEC"); rc=$?
confere "validar: saída" 0 "$rc"
confere "validar: texto" "Arquivo válido." "$out"
cp "$pasta/$nome.DEC" "$tmp/primeiro.DEC"

# again: question 101130; unanswered exits 3, No exits 3, Yes rewrites byte for byte
err=$("$CLI" --pasta "$tmp/p" gravar --declaracao 1 2>&1 </dev/null >/dev/null); rc=$?
confere "de novo sem resposta: saída" 3 "$rc"
contem "de novo sem resposta: pergunta" "$err" "101130:"
"$CLI" --pasta "$tmp/p" --nao gravar --declaracao 1 >/dev/null 2>&1; confere "de novo --nao" 3 "$?"
"$CLI" --pasta "$tmp/p" --sim gravar --declaracao 1 >/dev/null 2>&1; confere "de novo --sim" 0 "$?"
cmp -s "$tmp/primeiro.DEC" "$pasta/$nome.DEC"; confere "reescrita idêntica" 0 "$?"

# with its receipt beside it: 101170 until the files are moved away
echo recibo > "$pasta/$nome.REC"
err=$("$CLI" --pasta "$tmp/p" --sim gravar --declaracao 1 2>&1 >/dev/null); rc=$?
confere "com recibo: saída" 3 "$rc"
contem "com recibo: mensagem" "$err" "101170: Já existem arquivos na pasta de destino $pasta."
rm "$pasta/$nome.REC"

# another destination: the root of the volume; an unreadable one asks 101110,
# and a failed write not retried ends with the failure code
mkdir "$tmp/volume"
out=$("$CLI" --pasta "$tmp/p" gravar --declaracao 1 --destino "$tmp/volume" 2>/dev/null); rc=$?
confere "outra unidade: saída" 0 "$rc"
confere "outra unidade: caminho" "$tmp/volume/$nome.DEC" "$out"
err=$("$CLI" --pasta "$tmp/p" --sim gravar --declaracao 1 --destino "$tmp/naoexiste" 2>&1 >/dev/null); rc=$?
confere "unidade ilegível: saída" 4 "$rc"
contem "unidade ilegível: mensagem" "$err" "101110:"

# a changed line, a renamed file
mkdir "$tmp/alterado"
sed 's/R0100000/R0100001/' "$pasta/$nome.DEC" > "$tmp/alterado/$nome.DEC"
out=$("$CLI" --pasta "$tmp/p" validar "$tmp/alterado/$nome.DEC"); rc=$?
confere "alterado: saída" 1 "$rc"
contem "alterado: motivo" "$out" "Arquivo inválido: o código da linha 2 não confere"
cp "$pasta/$nome.DEC" "$tmp/99222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC"
out=$("$CLI" --pasta "$tmp/p" --json validar "$tmp/99222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC" 2>"$tmp/err"); rc=$?
confere "renomeado: saída" 1 "$rc"
contem "renomeado: mensagem" "$(cat "$tmp/err")" "900040:"
# another branch of the same company: the first eight digits agree, the name still does not
cp "$pasta/$nome.DEC" "$tmp/11222333000262-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC"
out=$("$CLI" --pasta "$tmp/p" validar "$tmp/11222333000262-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC" 2>"$tmp/err"); rc=$?
confere "outra filial: saída" 1 "$rc"
confere "outra filial: motivo" "Arquivo inválido: o header da declaração não confere com o nome do arquivo." "$out"
contem "outra filial: mensagem" "$(cat "$tmp/err")" "900040:"
cp "$pasta/$nome.DEC" "$tmp/declaracao.DEC"
out=$("$CLI" --pasta "$tmp/p" --json validar "$tmp/declaracao.DEC"); rc=$?
confere "nome fora do padrão: saída" 1 "$rc"
confere "nome fora do padrão: json" '{"valido":false,"motivo":"o nome do arquivo não é o de uma declaração gravada"}' "$out"

# usage
"$CLI" --pasta "$tmp/p" gravar >/dev/null 2>&1; confere "uso: sem declaração" 2 "$?"
"$CLI" --pasta "$tmp/p" validar >/dev/null 2>&1; confere "uso: sem arquivo" 2 "$?"

fim
