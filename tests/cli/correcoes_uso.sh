#!/usr/bin/env bash
# What a new user meets first: the global options on either side of the command,
# an empty folder named by --pasta, refusals with exit 1, echoed text made
# visible, the convênio month checked, and written files checked line by line.
source "$(dirname "$0")/apoio/comum.sh"
C=11222333000181

# an existing empty folder is set up like a new one
mkdir "$tmp/vazia"
out=$("$CLI" --pasta "$tmp/vazia" listar 2>&1); rc=$?
confere "pasta vazia: saída" 0 "$rc"
confere "pasta vazia: arquivos" "sim" "$([ -f "$tmp/vazia/VELT2008.mdb" ] && [ -f "$tmp/vazia/VELT2008.html" ] && echo sim)"

# help in Portuguese, and the version
out=$("$CLI" --help 2>&1); rc=$?
confere "--help: saída" 0 "$rc"
confere "--help em português" "sim" "$(grep -q '^Uso:' <<<"$out" && grep -q '^Opções:' <<<"$out" && grep -q '^Comandos:' <<<"$out" && ! grep -qi 'usage\|subcommands\|print this help' <<<"$out" && echo sim)"
out=$("$CLI" gravar --help 2>&1)
confere "gravar --help em português" "sim" "$(grep -q '^Uso:' <<<"$out" && grep -q 'Mostra esta ajuda e sai' <<<"$out" && ! grep -q '^Options:' <<<"$out" && echo sim)"
out=$("$CLI" --version 2>&1); rc=$?
confere "--version: saída" 0 "$rc"
confere "--version" "sim" "$(grep -qE '^velt2008-cli [0-9]+\.[0-9]+\.[0-9]+$' <<<"$out" && echo sim)"

# the folder with the separator that completion adds, new and then existing
for vez in nova existente; do
  out=$("$CLI" --pasta "$tmp/barra/" listar 2>&1); rc=$?
  confere "--pasta com barra final ($vez): saída" 0 "$rc"
  [ "$rc" -eq 0 ] || echo "$out"
done
confere "--pasta com barra final: arquivos" "sim" "$([ -f "$tmp/barra/VELT2008.mdb" ] && echo sim)"

# global options before and after the command name
for cmd in "--pasta $tmp/vazia --json listar" "--pasta $tmp/vazia listar --json" "listar --pasta $tmp/vazia --json" \
           "--json listar --pasta $tmp/vazia"; do
  out=$("$CLI" $cmd 2>&1); rc=$?
  confere "$cmd: saída" 0 "$rc"
  confere "$cmd: json" "[]" "$out"
done
out=$("$CLI" listar --pasta "$tmp/p" 2>&1); rc=$?
confere "--pasta depois: saída" 0 "$rc"
confere "--pasta depois: pasta" "sim" "$([ -f "$tmp/p/VELT2008.mdb" ] && echo sim)"
"$CLI" nova --pasta "$tmp/p" --cnpj $C --enquadramento me --criterio caixa --json >/dev/null 2>&1
confere "nova com opções depois" 0 "$?"
"$CLI" verificar --cnpj $C --json --pasta "$tmp/p" >/dev/null 2>&1
confere "verificar --json depois (com erros)" 1 "$?"
"$CLI" excluir --cnpj 12345678000195 --sim --pasta "$tmp/p" >/dev/null 2>&1
confere "--sim depois: declaração inexistente recusada" 1 "$?"

# an unknown declaration is refused by the rules (1); its CNPJ text is shown, not acted on
err=$("$CLI" --pasta "$tmp/p" verificar --cnpj $'\e[31mX' 2>&1); rc=$?
confere "CNPJ inexistente: saída" 1 "$rc"
confere "CNPJ inexistente: texto visível" 'Declaração do CNPJ ^[[31mX não encontrada.' "$err"

# the convênio month must be a month of the period
for mes in AB 5 13 "'; DROP TABLE DECLARACAO; --"; do
  err=$("$CLI" --pasta "$tmp/p" nova --cnpj 12345678000195 --enquadramento me --criterio caixa --inicio 0103 \
        --icms --convenio-estado "$mes" 2>&1); rc=$?
  confere "convênio '$mes': saída" 1 "$rc"
  contem "convênio '$mes': mensagem" "$err" "000095: Mês de início do convênio inválido. Informe um mês do período da declaração (de 03 a 06)."
done
out=$("$CLI" --pasta "$tmp/p" --json nova --cnpj 12345678000195 --enquadramento me --criterio caixa --inicio 0103 \
      --iss --convenio-municipio 04 2>/dev/null); rc=$?
confere "convênio 04: saída" 0 "$rc"
confere "convênio 04: gravado" "04" "$(sqlite3 "$tmp/p/VELT2008.mdb" "SELECT Da_MesInicioConvenioMunicipio FROM DECLARACAO WHERE Nu_CNPJ = '12345678000195'")"

fim
