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

# The tables of the shapes below start at ($top, $left); the rows and columns
# around them hold no cells but a hyperlink's text and a merged range's blanks.
sub products_at {
    my ($book, $name, $top, $left, $first_id, $count) = @_;
    my $sheet = $book->add_worksheet($name);
    $sheet->write_string($top, $left + $_, $headings[$_]) for 0 .. $#headings;
    for my $i (0 .. $count - 1) {
        my @p = product($i, $first_id + $i);
        for my $c (0 .. $#p) {
            next unless defined $p[$c];
            if ($number{$c}) { $sheet->write_number($top + 1 + $i, $left + $c, $p[$c]) }
            else { $sheet->write_string($top + 1 + $i, $left + $c, $p[$c]) }
        }
    }
    return ($sheet, $top + 1 + $count);
}

sub cell_name { my ($r, $c) = @_; return '$' . chr(ord('A') + $c) . '$' . ($r + 1) }

sub price_chart {
    my ($book, $top, $left, $end) = @_;
    my $chart = $book->add_chart(type => 'column', embedded => 1);
    $chart->add_series(categories => '=商品!' . cell_name($top + 1, $left + 1) . ':' . cell_name($end - 1, $left + 1),
                       values => '=商品!' . cell_name($top + 1, $left + $PRICE) . ':' . cell_name($end - 1, $left + $PRICE),
                       name => '零售价');
    return $chart;
}

# A note, a hyperlink, a merged range, validation, an autofilter, a picture and a chart inside the table.
sub objects_inside {
    my ($book, $sheet, $top, $left, $end) = @_;
    my $centre = $book->add_format(align => 'center', valign => 'vcenter');
    $sheet->write_comment($top + 1, $left + 1, '畅销品，注意补货', author => '张伟');
    my @p = product(2, 0);
    $sheet->write_url($top + 3, $left + 1, 'https://example.com/goods/3', $p[1]);
    $sheet->merge_range($top + 1, $left + $REMARK, $top + 2, $left + $REMARK, '两件同价', $centre);
    $sheet->data_validation($top + 1, $left + 3, $end - 1, $left + 3, { validate => 'list', source => ['袋', '瓶', '桶', '包'] });
    $sheet->autofilter($top, $left, $end - 1, $left + $#headings);
    $sheet->insert_image($top + 2, $left + 4, $logo, 8, 2);
    $sheet->insert_chart($top + 1, $left + 8, price_chart($book, $top, $left, $end), 0, 0, 0.5, 0.4);
}

# A hyperlink, a note, an empty merged range, validation, a picture and a chart below it.
sub objects_below {
    my ($book, $sheet, $top, $left, $end) = @_;
    my $plain = $book->add_format();
    $sheet->write_url($end + 1, $left, 'https://example.com/supplier', '供货商网站');
    $sheet->write_comment($end + 2, $left + 2, '空单元格上的批注', author => '张伟');
    $sheet->merge_range($end + 3, $left, $end + 3, $left + 2, '', $plain);
    $sheet->data_validation($end, $left + $PRICE, $end + 20, $left + $PRICE, { validate => 'decimal', criteria => '>=', value => 0 });
    $sheet->insert_image($end + 4, $left + 1, $logo);
    $sheet->insert_chart($end + 4, $left + 4, price_chart($book, $top, $left, $end), 0, 0, 0.6, 0.6);
}

{   # the table from A1; objects inside it, below it and right of it
    my $book = book('writeexcel-table-a1-objects-inside-below.xls');
    my ($sheet, $end) = products_at($book, '商品', 0, 0, 5601, 6);
    objects_inside($book, $sheet, 0, 0, $end);
    objects_below($book, $sheet, 0, 0, $end);
    my $right = @headings + 1;
    $sheet->write_url(1, $right, 'https://example.com/price-list', '价目表');
    $sheet->write_comment(2, $right, '右边的批注', author => '张伟');
    $sheet->merge_range(4, $right, 5, $right + 1, '', $book->add_format());
    $sheet->data_validation(1, $right, 10, $right, { validate => 'list', source => ['是', '否'] });
    $sheet->insert_image(7, $right, $logo);
    $book->close();
}

{   # the table from C4; objects above it (rows 1-3), left of it (columns A-B), inside and below
    my $book = book('writeexcel-table-c4-objects-above-left-inside-below.xls');
    my ($sheet, $end) = products_at($book, '商品', 3, 2, 5611, 6);
    my $plain = $book->add_format();
    $sheet->merge_range(0, 4, 0, 7, '', $plain);
    $sheet->write_url(1, 2, 'https://example.com/supplier', '供货商网站');
    $sheet->write_comment(2, 4, '表上的批注', author => '张伟');
    $sheet->data_validation(0, 3, 2, 3, { validate => 'list', source => ['袋', '瓶'] });
    $sheet->insert_image(0, 9, $logo);
    $sheet->insert_chart(0, 11, price_chart($book, 3, 2, $end), 0, 0, 0.4, 0.2);
    $sheet->write_url(6, 1, 'https://example.com/help', '说明');
    $sheet->write_comment(5, 0, '左边的批注', author => '张伟');
    $sheet->merge_range(10, 0, 11, 1, '', $plain);
    $sheet->data_validation(4, 0, 9, 0, { validate => 'decimal', criteria => '>=', value => 0 });
    $sheet->insert_image(7, 0, $logo);
    $sheet->insert_chart(12, 0, price_chart($book, 3, 2, $end), 0, 0, 0.25, 0.4);
    objects_inside($book, $sheet, 3, 2, $end);
    objects_below($book, $sheet, 3, 2, $end);
    $book->close();
}

{   # an empty sheet, then the products from C3, saved in front
    my $book = book('writeexcel-table-c3-empty-sheet-before.xls');
    $book->add_worksheet('空白');
    my ($sheet) = products_at($book, '商品', 2, 2, 5621, 6);
    $sheet->activate();
    $book->close();
}

{   # an empty sheet first and saved in front; the products on the second
    my $book = book('writeexcel-empty-sheet-in-front.xls');
    $book->add_worksheet('空白');
    products_at($book, '商品', 0, 0, 5631, 6);
    $book->close();
}

# Spreadsheet::WriteExcel writes each record as the program asks for it: a
# row styled with set_row() before its cells are written gets its ROW record
# there, naming no columns, and cells stand in the order they were written.
# (Its compatibility mode writes the rows in blocks of 32, as Excel does.)

{   # the heading row styled (bold, taller) before its cells are written, as most scripts do
    my $book = book('writeexcel-heading-row-set-row-first.xls');
    my $sheet = $book->add_worksheet('商品');
    $sheet->set_row(0, 20, $book->add_format(bold => 1, bg_color => 'silver', pattern => 1));
    $sheet->write_string(0, $_, $headings[$_]) for 0 .. $#headings;
    put($sheet, $_ + 1, product($_, 9101 + $_)) for 0 .. 23;
    $sheet->freeze_panes(1, 0);
    $book->close();
}

# Every second product row styled before its cells are written.
sub striped {
    my ($book, $first_id) = @_;
    my $sheet = $book->add_worksheet('商品');
    my $grey = $book->add_format(bg_color => 'silver', pattern => 1);
    $sheet->write_string(0, $_, $headings[$_]) for 0 .. $#headings;
    for my $i (0 .. 39) {
        $sheet->set_row($i + 1, undef, $grey) if $i % 2;
        put($sheet, $i + 1, product($i, $first_id + $i));
    }
}

{
    my $book = book('writeexcel-every-second-row-set-row-first.xls');
    striped($book, 9201);
    $book->close();
}

{   # the same in the compatibility mode: blocks of ROW records, cells, DBCELL
    my $book = book('writeexcel-compatibility-mode-every-second-row-set-row-first.xls');
    $book->compatibility_mode(1);
    striped($book, 9251);
    $book->close();
}

{   # rows and columns outlined (grouped) once the products are written: two
    # levels of rows, one of them collapsed; two levels of columns, one hidden
    my $book = book('writeexcel-outlined-rows-columns.xls');
    my $sheet = products_sheet($book, '商品', 9301, 30);
    $sheet->set_row($_, undef, undef, 0, 1) for 2 .. 12;
    $sheet->set_row($_, undef, undef, 1, 2) for 5 .. 9;
    $sheet->set_row(10, undef, undef, 0, 1, 1);
    $sheet->set_row($_, undef, undef, 0, 1) for 20 .. 25;
    $sheet->set_column(8, 10, 14, undef, 0, 1);
    $sheet->set_column(11, 12, 10, undef, 1, 2);
    $sheet->set_column(13, 13, undef, undef, 0, 0, 1);
    $book->close();
}

# The table at ($top, $left), written column by column: the headings' column,
# then the products' ids, names and so on.
sub by_columns {
    my ($sheet, $top, $left, $first_id, $count) = @_;
    my @rows = map { [product($_, $first_id + $_)] } 0 .. $count - 1;
    for my $c (0 .. $#headings) {
        $sheet->write_string($top, $left + $c, $headings[$c]);
        for my $i (0 .. $count - 1) {
            my $v = $rows[$i][$c];
            next unless defined $v;
            if ($number{$c}) { $sheet->write_number($top + 1 + $i, $left + $c, $v) }
            else { $sheet->write_string($top + 1 + $i, $left + $c, $v) }
        }
    }
}

{
    my $book = book('writeexcel-cells-column-by-column.xls');
    by_columns($book->add_worksheet('商品'), 0, 0, 9401, 30);
    $book->close();
}

{   # the table from C4: every row styled first (the headings bold), then its
    # cells column by column
    my $book = book('writeexcel-table-c4-rows-styled-first-column-by-column.xls');
    my $sheet = $book->add_worksheet('商品');
    $sheet->set_row(3, 18, $book->add_format(bold => 1));
    my $grey = $book->add_format(bg_color => 'silver', pattern => 1);
    $sheet->set_row($_, undef, $grey) for 4 .. 33;
    by_columns($sheet, 3, 2, 9501, 30);
    $book->close();
}

{   # the compatibility mode's blocks hold 32 rows that have cells, whatever
    # their numbers: 20 products, 100 blank rows, 20 more make a block of rows
    # 1-21 and 122-132, then one of rows 133-141
    my $book = book('writeexcel-compatibility-mode-gap-100-blank-rows.xls');
    $book->compatibility_mode(1);
    my $sheet = products_sheet($book, '商品', 9601, 20);
    put($sheet, 121 + $_, product(20 + $_, 9621 + $_)) for 0 .. 19;
    $book->close();
}
