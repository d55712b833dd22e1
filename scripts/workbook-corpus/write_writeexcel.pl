# The corpus's workbooks written by Spreadsheet::WriteExcel.
# Usage: perl write_writeexcel.pl PRODUCTS_JSON LOGO_PNG OUT_FOLDER
use strict;
use warnings;
use utf8;
use JSON::PP;
use Spreadsheet::WriteExcel;

my ($json, $logo, $out) = @ARGV;
my $data = do { local $/; open my $f, '<:raw', $json or die "cannot read $json\n"; decode_json(<$f>) };
my @headings = @{ $data->{headings} };
my @products = @{ $data->{products} };
my ($PRICE, $MEMBER, $CATEGORY, $REMARK) = (6, 7, 13, 14);
my %number = map { $_ => 1 } (0, 6, 7, 9, 10);

sub product {
    my ($index, $id) = @_;
    my @p = @{ $products[$index % @products] };
    $p[0] = $id;
    return @p;
}

sub put {
    my ($sheet, $r, @p) = @_;
    for my $c (0 .. $#p) {
        next unless defined $p[$c];
        if ($number{$c}) { $sheet->write_number($r, $c, $p[$c]) }
        else { $sheet->write_string($r, $c, $p[$c]) }
    }
}

sub products_sheet {
    my ($book, $name, $first_id, $count) = @_;
    my $sheet = $book->add_worksheet($name);
    $sheet->write_string(0, $_, $headings[$_]) for 0 .. $#headings;
    put($sheet, $_ + 1, product($_, $first_id + $_)) for 0 .. $count - 1;
    return $sheet;
}

sub book { Spreadsheet::WriteExcel->new("$out/$_[0]") or die "cannot write $_[0]\n" }

{   # merged cells, notes, a picture and a chart
    my $book = book('writeexcel-merged-notes-picture-chart.xls');
    my $sheet = products_sheet($book, '商品', 5101, 6);
    my $centre = $book->add_format(align => 'center', valign => 'vcenter');
    $sheet->merge_range(1, $REMARK, 2, $REMARK, '两件同价', $centre);
    $sheet->merge_range(3, $CATEGORY, 5, $CATEGORY, '粮油', $centre);
    $sheet->write_comment(1, 1, '畅销品，注意补货');
    $sheet->write_comment(4, $PRICE, '价格已核对', author => '张伟');
    $sheet->write_comment(9, 2, '空单元格上的批注');
    $sheet->insert_image(9, 1, $logo);
    my $chart = $book->add_chart(type => 'column', embedded => 1);
    $chart->add_series(categories => '=商品!$B$2:$B$7', values => '=商品!$G$2:$G$7', name => '零售价');
    $sheet->insert_chart(9, 4, $chart);
    $book->close();
}

{   # autofilter, data validation, a hidden sheet, hidden and grouped rows, frozen panes
    my $book = book('writeexcel-filter-validation-hidden-grouped-frozen.xls');
    my $hidden = $book->add_worksheet('隐藏');
    $hidden->write_string(0, 0, '不该读到');
    $hidden->hide();
    my $sheet = products_sheet($book, '商品', 5201, 8);
    $sheet->autofilter(0, 0, 8, $#headings);
    $sheet->data_validation(1, 3, 30, 3, { validate => 'list', source => ['袋', '瓶', '桶', '包'] });
    $sheet->data_validation(1, $PRICE, 30, $PRICE, { validate => 'decimal', criteria => '>=', value => 0 });
    $sheet->set_row(3, undef, undef, 1);
    $sheet->set_row($_, undef, undef, $_ == 7 ? 1 : 0, 1) for 5 .. 7;
    $sheet->freeze_panes(1, 2);
    $sheet->activate();
    $book->close();
}

{   # page setup, dates in a shop's formats, formulas
    my $book = book('writeexcel-page-setup-chinese-dates-formulas.xls');
    my @formats = @{ $data->{date_formats} };
    my $sheet = products_sheet($book, '商品', 5301, @formats + 1);
    $sheet->set_landscape();
    $sheet->set_paper(9);
    $sheet->set_margins_LR(0.5);
    $sheet->set_margin_top(0.8);
    $sheet->set_header('&C商品价格表');
    $sheet->set_footer('&R第 &P 页');
    $sheet->print_area(0, 0, @formats + 1, $#headings);
    $sheet->repeat_rows(0);
    $sheet->set_column(1, 1, 24);
    for my $i (0 .. $#formats) {
        my $f = $book->add_format(num_format => $formats[$i]);
        $sheet->write_date_time($i + 2, $REMARK, sprintf('2024-03-%02dT09:30', 10 + $i), $f);
    }
    my $end = @formats + 2;
    $sheet->write_formula($_, $MEMBER, sprintf('=ROUND(G%d*0.9,2)', $_ + 1)) for 1 .. $end - 1;
    $sheet->write_formula($end, $PRICE, "=SUM(G2:G$end)");
    $book->close();
}

{   # empty rows, rows with only a height or a style, long texts
    my $book = book('writeexcel-empty-rows-long-texts.xls');
    my $sheet = $book->add_worksheet('商品');
    $sheet->write_string(0, $_, $headings[$_]) for 0 .. $#headings;
    my @layout = (1, 2, 4, 8, 9, 12);
    put($sheet, $layout[$_], product($_, 5401 + $_)) for 0 .. $#layout;
    my $grey = $book->add_format(bg_color => 'silver', pattern => 1);
    $sheet->set_row(3, 30);
    $sheet->set_row(5, undef, $grey);
    $sheet->set_row(6, undef, undef, 1);
    $sheet->set_row(14, 25);
    $sheet->write_blank(16, 3, $grey);
    $sheet->write_string(2, $REMARK, $data->{long_text});
    $sheet->write_string(9, $REMARK, scalar reverse $data->{long_text});
    $book->close();
}

{   # several sheets, the second in front
    my $book = book('writeexcel-several-sheets.xls');
    my @names = ('饮料', '粮油', '日用');
    for my $n (0 .. 2) {
        my $sheet = products_sheet($book, $names[$n], 5500 + 10 * $n, 4);
        $sheet->activate() if $n == 1;
    }
    $book->close();
}
