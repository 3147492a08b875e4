#!/usr/bin/env bash
# pasmir-calc's bash completion, driven as bash drives it: the script is sourced,
# `complete` must name its function, and the function is called with the words
# of a command line (COMP_WORDS, COMP_CWORD) for what it offers (COMPREPLY).
# $1 the completion script, $2 the built pasmir-calc.
set -uo pipefail
script=$1
calc=$2
export LC_ALL=C.UTF-8
# shellcheck source=/dev/null
source "$script"
failures=0

registered=$(complete -p pasmir-calc) || registered=
[[ $registered == "complete -F _pasmir_calc pasmir-calc" ]] || { echo "not registered: '$registered'"; failures=1; }

# Completes the last of the words ("" for a new word) and prints the offers, one a line.
offers() {
    COMP_WORDS=("$calc" "$@")
    COMP_CWORD=$(($# ))
    COMPREPLY=()
    _pasmir_calc
    printf '%s\n' "${COMPREPLY[@]}"
}

# expect NAME "WORDS..." [+OFFER]... [-OFFER]... [=N] : each +OFFER is offered,
# each -OFFER is not, =N is the number of offers, ^PREFIX each offer begins with it.
expect() {
    local name=$1 line=$2
    shift 2
    local -a words
    read -r -a words <<<"$line"
    [[ $line == *' ' ]] && words+=("")
    local got
    got=$(offers "${words[@]}")
    local check
    for check in "$@"; do
        case $check in
            +*) grep -qxF -- "${check#+}" <<<"$got" || { echo "$name: '${check#+}' not offered for '$line'"; failures=1; } ;;
            -*) if grep -qxF -- "${check#-}" <<<"$got"; then echo "$name: '${check#-}' offered for '$line'"; failures=1; fi ;;
            =*) [[ $(grep -c . <<<"$got") == "${check#=}" ]] || { echo "$name: not ${check#=} offers for '$line': $got"; failures=1; } ;;
            ^*) if grep -v -- "^${check#^}" <<<"$got" | grep -q .; then echo "$name: an offer for '$line' does not begin with ${check#^}"; failures=1; fi ;;
        esac
    done
}

expect options      "--j"           +--json =1
expect all-options  "-"             +--json +--batch +--list +--help +--version
expect option-later "50 --"         +--json +--list
expect no-size-yet  " "             =0
expect holes-at-50  "50 H"          +H7 +H11 +H18 -CD7 -J9 -h7 ^H
expect cd-at-5      "5 CD"          +CD7 ^CD
expect shafts-at-50 "50 js"         +js6 ^js
expect general      "50 m"          +m +m6 ^m
expect fit          "50 H7/g"       +H7/g6 -H7/g ^H7/g
expect fit-shafts   "50 H8/"        +H8/f7 +H8/zc11 -H8/H7 ^H8/
expect comma-size   "12,5 f"        +f +f7
expect past-class   "50 H7 "        =0
expect no-value     "0 H"           =0
expect batch        "--batch "      =0
expect list-size    "--list "       =0
expect after-dashes "-- 5 "         +m +H7
expect minus-size   "-- -5 "        =0
expect help         "--help "       =0
expect new-options  "--"            +--find +--system +--limit +--callout +--output
expect find-bounds  "--find 50 "    =0
expect system-words "--find 50 0 1 --system " +hole +shaft +both =3
expect limit-value  "--find 50 0 1 --limit " =0
# --name=VALUE, as one word and as bash parts it at "=" (COMP_WORDBREAKS).
expect system-eq    "--find 50 0 1 --system=h" +--system=hole =1
expect system-parted "--find 50 0 1 --system = s" +shaft =1
expect output-parted "--output = s.pdf 50 H" +H7 ^H
expect output-eq    "--output=s.pdf 50 g" +g6 ^g
expect output-file  "--output s.pdf 50 H" +H7 ^H
expect callout      "--callout 50 g" +g6 ^g

exit $failures
